/*
 * Passes language queries and text lookups straight to the platform's localisation service, so no
 * text or language is cached here. The only state is a set of misses already reported, which
 * GetLocalized fills and ResetStatics empties. A lookup that finds nothing falls back to the term
 * itself.
 */
#include "core/settings/LocalizationTermConstants.h"

#include <set>

#include "engine/core/StaticState.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

const std::vector<std::string>& LocalizationTermConstants::AllTerms() {
    // Kept by hand: a new constant in the header must be added here too. The entries are the
    // constants' values, so NOT_ENOUGH_GOLD contributes "NOT ENOUGH GOLD", with spaces.
    static const std::vector<std::string> terms = {
        LOCAL_OF_LANGUAGE,
        STORY,
        STAGES,
        DIFFICULTY,
        PROFILE,
        KLONDERS,
        SETTINGS,
        VENDO_MACHINE,
        PREMIUM_SHOP,
        PETS,
        QUESTS,
        DISPATCH,
        CLEAR_STAGE_FORMAT,
        CLEAR_STAGE_TO_UNLOCK_FORMAT,
        REQUIRED_STAR_FORMAT,
        FEATURE_AVAILABLE_FORMAT,
        STREAK_FORMAT,
        LOCKED,
        GET,
        FREE,
        NOT_ENOUGH_GOLD,
        NOT_ENOUGH_GEMS,
        NOT_ENOUGH_ORBS,
        NOT_ENOUGH_CAPS,
        NOT_ENOUGH_TICKET,
        NOT_ENOUGH_PET_CAPS,
        NOT_ENOUGH_ENERGY,
        LEVEL_CAP_REACHED,
        STAGE_CLEAR_FORMAT,
        MODE_FORMAT,
        HARD_MODE_NOTIF_FORMAT,
        HARD_MODE_NOTIF_FORMAT2,
        CANNOT_USE_CHAR_ON_QUEST,
        EQUIP_PET_FIRST,
        PET_SLOTS_FULL,
        COMING_SOON,
    };
    return terms;
}

std::vector<std::string> LocalizationTermConstants::GetAllLanguages() {
    return platform::Platform::Localization().LanguageNames();
}

std::string LocalizationTermConstants::GetCurrentLanguage() {
    return platform::Platform::Localization().CurrentLanguage();
}

void LocalizationTermConstants::SetLanguage(const std::string& language) {
    platform::Platform::Localization().SetLanguage(language);
}

int LocalizationTermConstants::GetCurrentLanguageIndex() {
    auto languages = GetAllLanguages();
    auto current = GetCurrentLanguage();
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == current) return static_cast<int>(i);
    // The current language can be missing from the list, since disabled languages are left out of
    // it, so callers must check for -1 before indexing.
    return -1;
}

namespace {

// Terms already warned about, per language.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    // A function-local static runs its initialiser once, so the reset hook is registered on first
    // use and not again on later calls.
    static const bool registered = engine::StaticState::Register(
        "LocalizationTermConstants", [] { LocalizationTermConstants::ResetStatics(); });
    (void)registered;
    return reported;
}

}  // namespace

void LocalizationTermConstants::ResetStatics() {
    Reported().clear();
}

std::string LocalizationTermConstants::GetLocalized(const std::string& term) {
    auto& localization = platform::Platform::Localization();
    if (auto text = localization.Find(term)) return *text;
    // insert().second is true only for a new key. The language is part of the key, so a term
    // missing in two languages warns once in each.
    if (Reported().insert(localization.CurrentLanguage() + "/" + term).second)
        engine::Log::Warning("Localization: no text for term '" + term + "' in " +
                             localization.CurrentLanguage() + "; showing the term");
    return term;
}

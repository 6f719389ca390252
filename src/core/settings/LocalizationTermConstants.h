#pragma once
#include <string>
#include <vector>

// The localisation terms code looks up, and the game's one way to the localisation service.
// Every player-facing text that code builds goes through GetLocalized.
class LocalizationTermConstants {
public:
    static constexpr const char* LOCAL_OF_LANGUAGE = "LOCAL_OF_LANGUAGE";  // each language's own name
    static constexpr const char* STORY = "STORY";
    static constexpr const char* STAGES = "STAGES";
    static constexpr const char* DIFFICULTY = "DIFFICULTY";
    static constexpr const char* PROFILE = "PROFILE";
    static constexpr const char* KLONDERS = "KLONDERS";
    static constexpr const char* SETTINGS = "SETTINGS";
    static constexpr const char* VENDO_MACHINE = "VENDO_MACHINE";
    static constexpr const char* PREMIUM_SHOP = "PREMIUM_SHOP";
    static constexpr const char* PETS = "PETS";
    static constexpr const char* QUESTS = "QUESTS";
    static constexpr const char* DISPATCH = "DISPATCH";
    static constexpr const char* CLEAR_STAGE_FORMAT = "CLEAR_STAGE_FORMAT";
    static constexpr const char* CLEAR_STAGE_TO_UNLOCK_FORMAT = "CLEAR_STAGE_TO_UNLOCK_FORMAT";
    static constexpr const char* REQUIRED_STAR_FORMAT = "REQUIRED_STAR_FORMAT";
    static constexpr const char* FEATURE_AVAILABLE_FORMAT = "FEATURE_AVAILABLE_FORMAT";
    static constexpr const char* STREAK_FORMAT = "STREAK_FORMAT";
    static constexpr const char* LOCKED = "LOCKED";
    static constexpr const char* GET = "GET";
    static constexpr const char* FREE = "FREE";
    static constexpr const char* NOT_ENOUGH_GOLD = "NOT ENOUGH GOLD";
    static constexpr const char* NOT_ENOUGH_GEMS = "NOT ENOUGH GEMS";
    static constexpr const char* NOT_ENOUGH_ORBS = "NOT ENOUGH ORBS";
    static constexpr const char* NOT_ENOUGH_CAPS = "NOT ENOUGH CAPS";
    static constexpr const char* NOT_ENOUGH_TICKET = "NOT ENOUGH TICKET";
    static constexpr const char* NOT_ENOUGH_PET_CAPS = "NOT ENOUGH PET CAPS";
    static constexpr const char* NOT_ENOUGH_ENERGY = "NOT ENOUGH ENERGY";
    static constexpr const char* LEVEL_CAP_REACHED = "LEVEL CAP REACHED";
    static constexpr const char* STAGE_CLEAR_FORMAT = "STAGE_CLEAR_FORMAT";
    static constexpr const char* MODE_FORMAT = "MODE_FORMAT";
    static constexpr const char* HARD_MODE_NOTIF_FORMAT = "HARD_MODE_NOTIF_FORMAT";
    static constexpr const char* HARD_MODE_NOTIF_FORMAT2 = "HARD_MODE_NOTIF_FORMAT2";
    static constexpr const char* CANNOT_USE_CHAR_ON_QUEST = "Play notif 1";
    static constexpr const char* EQUIP_PET_FIRST = "EQUIP_PET_FIRST";
    static constexpr const char* PET_SLOTS_FULL = "PET SLOTS FULL";
    static constexpr const char* COMING_SOON = "Coming soon";

    // Every term above, in declaration order.
    static const std::vector<std::string>& AllTerms();

    // The localisation service's languages, disabled ones left out.
    static std::vector<std::string> GetAllLanguages();
    static std::string GetCurrentLanguage();
    static void SetLanguage(const std::string& language);
    // Index of the current language in GetAllLanguages(); -1 when absent.
    static int GetCurrentLanguageIndex();
    // The term's text in the current language. A term without text answers the term itself
    // (with a warning once per term), so the player never sees an empty label.
    static std::string GetLocalized(const std::string& term);
    // Forgets which missing terms were warned about (part of the data wipe's reset).
    static void ResetStatics();
};

/*
 * Gathers the game's record types into a registry, puts loaded records into force, and checks a
 * whole design-data folder. RegisterTypes is the single list the rest leans on: Check registers it
 * before loading, and Loaded compares a registry against it. Check then adds what the registry
 * cannot judge by itself, namely localisation files, animation event names, campaign references
 * and records needed by name. Types have to be registered before the load, and Apply comes after
 * it, since it reads the loaded records. The table of required records serves both Check and
 * MissingRecords, so the two agree on what is needed.
 */
#include "assembly/GameData.h"

#include <algorithm>
#include <filesystem>

#include "assembly/CampaignChecks.h"
#include "assembly/scenes/SceneData.h"
#include "combat/combo/BurstCaptionData.h"
#include "combat/feedback/DamageTextData.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterMotionData.h"
#include "combat/hits/HitSparkData.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "core/rules/BezeirCurvePointsData.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/settings/GlobalSettings.h"
#include "economy/ItemCatalogue.h"
#include "economy/PremiumShopCatalogue.h"
#include "economy/TokenShopCatalogue.h"
#include "enemies/boss/BossData.h"
#include "enemies/boss/IndicatorController.h"
#include "enemies/bosses/CrizyData.h"
#include "enemies/bosses/D300Data.h"
#include "enemies/bosses/GenBantayData.h"
#include "enemies/bosses/JesterbeeData.h"
#include "enemies/bosses/MayorData.h"
#include "enemies/bosses/TaongGData.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/MethodTable.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/data/JsonData.h"
#include "engine/util/Log.h"
#include "hub/Campaign.h"
#include "hub/CharacterSelectDataRecords.h"
#include "hub/FeatureGate.h"
#include "menus/QualitySettingsScreen.h"
#include "menus/RatingScreen.h"
#include "platform/Localization.h"
#include "player/PlayerFighterData.h"
#include "player/UnlockablePlayerMoves.h"
#include "progression/AchievementData.h"
#include "progression/AutoLootManager.h"
#include "progression/Cats.h"
#include "progression/DailyQuest.h"
#include "progression/DispatchSystem.h"
#include "stage/ArenaScene.h"
#include "stage/EndlessScene.h"
#include "stage/FighterBuilder.h"
#include "stage/StageSceneData.h"
#include "tutorial/Dialogue.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/VariableManager.h"
#if KLONDERS_DEVTOOLS
#include "devtools/CheatsData.h"
#endif
#include "ui/audio/ClipVolumeData.h"
#include "ui/effects/EffectTemplateData.h"
#include "ui/effects/EffectTemplates.h"
#include "ui/safearea/SafeAreaDevice.h"

namespace {

namespace fs = std::filesystem;

// The closing slash matters: this is both the prefix that marks a path as a localisation file and
// the start of the terms file names built below.
const std::string kLocalisation = "localisation/";
const std::string kLanguages = "localisation/languages.json";

// The platform's localisation reads these at run time; here they are only checked.
void CheckLocalisation(const std::string& dir, const std::vector<std::string>& files,
                       engine::DataErrors& errors) {
    // Without a readable list there is nothing to compare the terms files with, so this check ends
    // here, as it does below for a list that is not an array or is too long.
    auto list = engine::JsonData::ReadFile(dir + "/" + kLanguages, kLanguages, errors);
    if (!list) return;
    if (!list->is_array()) {
        errors.Add(kLanguages, "", "", "expected an array of languages");
        return;
    }
    if (list->size() > platform::Localization::kMaxLanguages) {
        errors.Add(kLanguages, "", "",
                   "lists " + std::to_string(list->size()) + " languages; at most " +
                       std::to_string(platform::Localization::kMaxLanguages) + " are allowed");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& lang = (*list)[i];
        if (!lang.is_object() || !lang.contains("name") || !lang["name"].is_string()) {
            // An entry without a usable name is reported by its place, counted from 0: the third
            // entry becomes "languages[2]".
            errors.Add(kLanguages, "languages[" + std::to_string(i) + "]", "name",
                       "expected a language name");
            continue;
        }
        const std::string name = lang["name"].get<std::string>();
        // A language counts as enabled unless the list says false; a missing or null "enabled"
        // leaves this as it is. A value of the wrong type is reported and also leaves it true, so
        // the terms file is still looked for.
        bool enabled = true;
        if (lang.contains("enabled") && !lang["enabled"].is_null()) {
            if (!lang["enabled"].is_boolean()) {
                // Read as off, this would quietly take the language away.
                errors.Add(
                    kLanguages, name, "enabled",
                    std::string("expected a bool, got ") + engine::JsonData::TypeName(lang["enabled"]));
            } else {
                enabled = lang["enabled"].get<bool>();
            }
        }
        // A language named "Abc" needs "localisation/Abc.json". The comparison is exact, so the
        // case of the letters in the file name has to match the list.
        const std::string termsFile = kLocalisation + name + ".json";
        if (enabled && std::find(files.begin(), files.end(), termsFile) == files.end())
            errors.Add(kLanguages, name, "name", "no terms file " + termsFile);
    }
    // This pass goes by the files and not by the list, so the terms of a disabled or unlisted
    // language are checked too.
    for (const std::string& f : files) {
        // rfind with position 0 can match only at the start, which makes it a prefix test. The
        // language list lies in the same folder but is an array, so it would fail the object test
        // below.
        if (f.rfind(kLocalisation, 0) != 0 || f == kLanguages) continue;
        auto terms = engine::JsonData::ReadFile(dir + "/" + f, f, errors);
        if (!terms) continue;
        if (!terms->is_object()) {
            errors.Add(f, "", "", "expected an object of terms");
            continue;
        }
        // A null text is accepted as well as a string; a number, bool, array or object is reported
        // under its term's key.
        for (auto it = terms->begin(); it != terms->end(); ++it)
            if (!it.value().is_string() && !it.value().is_null())
                errors.Add(f, it.key(), "", "a term's text must be a string");
    }
}

// An event naming a method no component declares would do nothing when its frame comes.
void CheckAnimationEvents(const engine::DataRegistry& registry, engine::DataErrors& errors) {
    using engine::AnimationClip;
    for (const std::string& id : registry.Ids(AnimationClip::kType)) {
        const AnimationClip* clip = registry.Find<AnimationClip>(AnimationClip::kType, id);
        if (!clip) continue;
        // An event carries just a method name, so it is enough that some component type declares
        // it; whether the object playing the clip has that component is not checked here.
        for (const engine::AnimationEvent& e : clip->events)
            if (!engine::MethodTable::AnyDeclares(e.functionName))
                errors.Add(registry.FileOf(AnimationClip::kType, id), id, "events",
                           "no component declares the method \"" + e.functionName + "\"");
    }
}

// Records the game looks up by name rather than by a reference in the data: without them the
// boot cannot build its scenes, or builds one that stalls (the title's intro hands over to its
// routing; the toast slides in by its controller).
struct RequiredRecord {
    const char* type;
    const char* id;
    const char* file;
    const char* neededBy;
};
const RequiredRecord kRequiredRecords[] = {
    {SceneData::kStageRoutesType, SceneData::kStageRoutesId, "stages.json", "the stage routes"},
    {Campaign::kChapterListType, Campaign::kChapterListId, "chapters.json", "the chapter manager"},
    {KlonderRecords::kRosterType, KlonderRecords::kRosterId, "klonders.json", "the klonder roster"},
    {ItemCatalogue::kCatalogueType, ItemCatalogue::kCatalogueId, "items.json", "the item catalogue"},
    {engine::AnimationClip::kType, "title_intro", "animation/", "the Title Screen's intro"},
    {engine::AnimatorController::kType, "notif", "animation/", "the Initialization scene's toast"},
};

}  // namespace

// Looks up each table row in the registry and turns the absent ones into text. It works on a
// registry whose load failed too, which is how Game uses it to say what a broken load left out.
std::vector<std::string> GameData::MissingRecords(const engine::DataRegistry& registry) {
    std::vector<std::string> out;
    for (const RequiredRecord& r : kRequiredRecords)
        if (!registry.Contains(r.type, r.id))
            out.push_back(std::string(r.file) + ": no " + r.type + " record \"" + r.id + "\" (" + r.neededBy +
                          " needs it)");
    return out;
}

// A new record type has to be added here to be loaded by the game and by the check alike. Loaded
// also runs this on a scratch registry, so a type added here is at once demanded there. The cheats
// type joins the list in developer builds alone.
void GameData::RegisterTypes(engine::DataRegistry& registry) {
    engine::EngineData::Register(registry);
    EffectFactoryData::Register(registry);
    ClipVolumeData::Register(registry);
    BezeirCurvePointsData::Register(registry);
    GameFlairValuesContainer::Register(registry);
    BurstCaptionData::Register(registry);
    HitSparkData::Register(registry);
    DamageTextData::Register(registry);
    FighterMotionData::Register(registry);
    FighterData::Register(registry);
    BossData::Register(registry);
    GenBantayData::Register(registry);
    JesterbeeData::Register(registry);
    IndicatorController::IndicatorData::Register(registry);
    TaongGData::Register(registry);
    D300Data::Register(registry);
    CrizyData::Register(registry);
    MayorData::Register(registry);
    UnlockablePlayerMovesData::Register(registry);
    PlayerFighterData::Register(registry);
    ArenaSetupData::Register(registry);
    EndlessSceneData::Register(registry);
    GlobalSettings::Register(registry);
    WeaknessTriangle::Register(registry);
    QualitySettingsScreen::Register(registry);
    SafeAreaDevice::Register(registry);
    SceneData::Register(registry);
    StageSceneData::Register(registry);
    Campaign::RegisterChapters(registry);
    RatingLinks::Register(registry);
    HubGatesData::Register(registry);
    PremiumShopCatalogue::Register(registry);
    TokenShopCatalogue::Register(registry);
    Tutorial::VariableManager::Register(registry);
    DialogueSystem::DialogueData::Register(registry);
    Tutorial::TutorialScriptData::Register(registry);
    DailyQuestSetup::Register(registry);
    AchievementSetup::Register(registry);
    DispatchSetup::Register(registry);
    Cats::CatSetup::Register(registry);
    AutoLootData::Register(registry);
#if KLONDERS_DEVTOOLS
    CheatsData::Register(registry);
#endif
}

void GameData::Apply(const engine::DataRegistry& registry) {
    engine::EngineData::Apply(registry);
    EffectTemplates::RegisterTemplates(registry);
    ProjectileTemplates::RegisterTemplates(registry);
    FighterBuilder::RegisterSummonTemplates(registry);
    QualitySettingsScreen::TakeLevels(registry);
}

bool GameData::Loaded(const engine::DataRegistry& registry) {
    if (!registry.Loaded()) return false;
    // A scratch registry, filled with types but never loaded, supplies the list of names to
    // compare. The test goes one way: a registry with extra types of its own still passes, while
    // one lacking a single type from the list does not.
    engine::DataRegistry ours;
    RegisterTypes(ours);
    for (const std::string& type : ours.Types())
        if (!registry.IsRegistered(type)) return false;
    return true;
}

std::vector<std::string> GameData::JsonFiles(const std::string& dataDir) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code forms keep a folder that cannot be opened from throwing: the loop does not
    // run and the list comes back empty. An error while stepping on ends the walk with the files
    // found so far.
    for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // generic_string writes forward slashes on every platform, so the prefix tests against
        // "localisation/" hold on Windows too.
        out.push_back(it->path().lexically_relative(dataDir).generic_string());  // as the registry names it
    }
    // Directory order is unspecified; sorting gives the complaints the same order on every
    // machine.
    std::sort(out.begin(), out.end());
    return out;
}

engine::DataErrors GameData::Check(const std::string& dataDir, engine::DataRegistry& registry) {
    RegisterTypes(registry);
    engine::DataErrors errors = registry.Load(dataDir);  // logs its own
    Apply(registry);

    // Kept apart from the load's errors, which are already logged. Only these are logged below,
    // and the two are joined after that, so no complaint is printed twice.
    engine::DataErrors others;
    const std::vector<std::string> files = JsonFiles(dataDir);
    CheckLocalisation(dataDir, files, others);
    // These checks follow references between records. After a failed load, records may be absent
    // merely because their file was rejected, and each would bring further complaints that hide
    // the real cause.
    if (errors.Empty()) {
        CheckAnimationEvents(registry, others);
        CampaignChecks::Check(registry, others);
        for (const RequiredRecord& r : kRequiredRecords)
            if (!registry.Contains(r.type, r.id))
                others.Add(r.file, r.id, "",
                           std::string("no ") + r.type + " record of this id (" + r.neededBy + " needs it)");
    }
    // Files that neither the registry nor the localisation check covers are read just to see that
    // they parse; the result is dropped and a failure lands in the error list.
    for (const std::string& f : files)
        if (!registry.Reads(f) && f.rfind(kLocalisation, 0) != 0)
            engine::JsonData::ReadFile(dataDir + "/" + f, f, others);
    for (const auto& e : others.All()) engine::Log::Error("Design data: " + e.ToString());
    errors.Append(others);
    return errors;
}

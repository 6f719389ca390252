/*
 * Runs the title scene and decides where the player goes from it. The end of the title animation
 * starts the music fade and a delayed Route, which waits for an open settings panel and then
 * calls, by name, the method ChooseRoute picks. The stage routes meet in StartStage, which fills
 * GameManager before the level is played, while the hub route goes through the scene loader.
 */
#include "menus/TitleScreenManager.h"

#include "core/save/DataManager.h"
#include "core/settings/GlobalConstants.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "flow/SceneLoaderMain.h"
#include "hub/StageInfo.h"
#include "menus/SettingsScreen.h"
#include "platform/Platform.h"
#include "platform/TextFormat.h"
#include "stage/StageFlagControl.h"
#include "ui/audio/AudioFadeOther.h"
#include "ui/overlays/LoadingScreen.h"

namespace {
// Start deletes this key, so a mode stored earlier does not outlive a return to the title.
constexpr const char* kLastGameModeKey = "LAST_GAME_MODE";
constexpr float kLoginOverlayOpacity = 0.3f;
}  // namespace

void TitleScreenManager::Awake() {
    if (versionText)
        versionText->SetText(platform::Format("ver {0}", platform::Platform::Device().ApplicationVersion()));
}

void TitleScreenManager::Start() {
    engine::Time::SetTimeScale(1.0f);
    if (continuePanel) continuePanel->SetActive(true);
    if (loginPanel) loginPanel->SetActive(false);
    StageFlagControl::DeleteStageCompletedFlag();
    DataManager::Store().DeleteKey(kLastGameModeKey);
}

// The order matters: a launch stage beats both flags, and the FTUX flag is looked at before the
// first-play one. Presence alone counts, so a key stored with value 0 is still set. The strings
// must match names in the header's method table, since Route calls them through CallMethod.
std::string TitleScreenManager::ChooseRoute() {
    if (launchStage) return "LoadLaunchStage";
    auto& store = DataManager::Store();
    if (!store.HasKey(GlobalConstants::PLAYER_PREFS_FTUX)) return "LoadFTUX";
    if (!store.HasKey(GlobalConstants::PLAYER_PREFS_1ST_PLAY)) return "LoadFirstLevel";
    return "LoadOverworld";
}

// The fade and the wait share loadSceneDelay, so the music is out as the route begins.
void TitleScreenManager::OnTitleAnimationDone() {
    AudioFadeOther::StartFade(true, loadSceneDelay, TaggedAudioSource::AudioType::BGM);
    // A 0 here can mean a stored 0 or a missing key; ChooseRoute does tell them apart.
    engine::Log::Info("FTUX val: " +
                      std::to_string(DataManager::Store().GetInt(GlobalConstants::PLAYER_PREFS_FTUX, 0)));
    Invoke("Route", loadSceneDelay);
}

void TitleScreenManager::Route() {
    // The player is in the title's settings: the scene stays until the panel closes.
    if (SettingsScreen::instance && SettingsScreen::instance->panel &&
        SettingsScreen::instance->panel->activeSelf()) {
        // Asks again after a short wait instead of blocking; the route is chosen when the panel is
        // closed, from the flags as they are then.
        Invoke("Route", kSettingsPollSeconds);
        return;
    }
    CallMethod(ChooseRoute());
}

// Without a stage nothing is changed and the title stays up; without a starting character there is
// a warning and the stage still starts. The route name serves the log lines alone.
void TitleScreenManager::StartStage(StageInfo* stageInfo, int difficulty, const char* route) {
    if (!stageInfo) {
        engine::Log::Error(std::string("TitleScreenManager.") + route +
                           ": no stage set with the title scene");
        return;
    }
    if (!firstCharData)
        engine::Log::Warning(std::string("TitleScreenManager.") + route + ": no starting klonder");
    StageLevelInfo levelInfo = stageInfo->GetLevelInfoOfDifficulty(difficulty);
    // Stage, difficulty and selection go in before Play, because a starting stage reads them from
    // GameManager.
    GameManager::SetSelectedStageInfo(stageInfo, difficulty);
    GameManager::instance->selectedCharactersData = GameManager::MakeSelection(firstCharData);
    levelInfo.Play();
}

void TitleScreenManager::LoadLaunchStage() {
    StartStage(launchStage, launchDifficulty, "LoadLaunchStage");
}

void TitleScreenManager::LoadFTUX() {
    // The tutorial stage reads GameManager when it starts, so it gets the same choice the first
    // story stage does: itself, EASY and the starting klonder.
    StartStage(ftuxStageInfo, static_cast<int>(StageInfo::Difficulty::EASY), "LoadFTUX");
}

void TitleScreenManager::LoadFirstLevel() {
    // The difficulty is read from the instance on the next line, so one has to exist first.
    if (!GameManager::instance) GameManager::CreateInstance();
    int difficulty = GameManager::instance->stageDifficulty;
    // Only EASY and HARD have a level to route to; anything else would leave the player here.
    if (difficulty != static_cast<int>(StageInfo::Difficulty::EASY) &&
        difficulty != static_cast<int>(StageInfo::Difficulty::HARD)) {
        engine::Log::Warning("TitleScreenManager.LoadFirstLevel: difficulty " + std::to_string(difficulty) +
                             " has no level; EASY is played");
        // Changes the local copy; StartStage then passes EASY on to GameManager.
        difficulty = static_cast<int>(StageInfo::Difficulty::EASY);
    }
    StartStage(firstLevelStageInfo, difficulty, "LoadFirstLevel");
}

void TitleScreenManager::LoadOverworld() {
    if (!SceneLoaderMain::instance) {
        engine::Log::Error("TitleScreenManager.LoadOverworld: no scene loader");
        return;
    }
    SceneLoaderMain::instance->LoadSceneAsync(GlobalConstants::SCENE_NAME_OVERWORLD,
                                              engine::LoadSceneMode::Single, true);
}

// Offline, the player can go on from the continue panel; online, the overlay covers the title.
void TitleScreenManager::CheckLogin() {
    if (!platform::Platform::Device().IsOnline()) {
        if (continuePanel) continuePanel->SetActive(true);
        return;
    }
    // The login itself belongs to the player-data service's facade, which contacts no service.
    LoadingScreen::Show(kLoginOverlayOpacity);
}

void TitleScreenManager::StartLoad() {
    // The player-data service's download takes the overlay's wrapper and does nothing with it.
    engine::Log::Info(
        "TitleScreenManager.StartLoad: the player-data service keeps no cloud copy; nothing to load");
}

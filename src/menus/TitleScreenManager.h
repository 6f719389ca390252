#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class StageInfo;
class CharacterSelectData;

// The title: after its animation and a delay (while the music fades out) it routes by two stored
// flags: no "FTUX" - the tutorial stage; "FTUX" without "First Play" - the first story stage with
// the starting klonder; both - the hub, "Over World".
class TitleScreenManager : public engine::Component {
public:
    float loadSceneDelay = 2.0f;  // s, from the end of the animation to the route; also the fade
    StageInfo* ftuxStageInfo = nullptr;
    StageInfo* firstLevelStageInfo = nullptr;
    CharacterSelectData* firstCharData = nullptr;
    engine::Ref<engine::GameObject> continuePanel;
    engine::Ref<engine::GameObject> loginPanel;
    engine::Ref<engine::Text> versionText;

    // "ver {0}" with the application's version.
    void Awake() override;
    // Time scale 1, the continue panel up, the login panel down, the stage-completed flag and the
    // last game mode forgotten.
    void Start() override;

    // How often a route held by the open settings panel looks again.
    static constexpr float kSettingsPollSeconds = 0.1f;

    // Called by the last frame of the title animation: fades the music out and calls the route
    // after loadSceneDelay seconds.
    void OnTitleAnimationDone();
    // Calls the route the stored flags choose, once the title's settings panel is closed.
    void Route();
    // The method name of the route the stored flags choose: "LoadFTUX", "LoadFirstLevel" or
    // "LoadOverworld".
    static std::string ChooseRoute();
    // A stage the app was asked to start (--stage): the title plays it, on this difficulty, with
    // the starting klonder, whatever the stored flags and the unlocks say. None by default.
    static inline StageInfo* launchStage = nullptr;
    static inline int launchDifficulty = 0;
    void LoadLaunchStage();

    // The tutorial stage on EASY with the starting klonder.
    void LoadFTUX();
    // The first story stage at the held difficulty with the starting klonder.
    void LoadFirstLevel();
    void LoadOverworld();

    // Offline shows the continue panel; online puts the overlay up at 0.3 for the login.
    void CheckLogin();
    // The cloud load of saved data, which the player-data service does not perform.
    void StartLoad();

    KLONDERS_METHODS(TitleScreenManager, engine::Component,
                     {"OnTitleAnimationDone", &TitleScreenManager::OnTitleAnimationDone},
                     {"Route", &TitleScreenManager::Route}, {"LoadFTUX", &TitleScreenManager::LoadFTUX},
                     {"LoadFirstLevel", &TitleScreenManager::LoadFirstLevel},
                     {"LoadOverworld", &TitleScreenManager::LoadOverworld},
                     {"LoadLaunchStage", &TitleScreenManager::LoadLaunchStage},
                     {"CheckLogin", &TitleScreenManager::CheckLogin},
                     {"StartLoad", &TitleScreenManager::StartLoad})

private:
    // Puts the stage, the difficulty and the starting klonder into GameManager, then starts the record.
    void StartStage(StageInfo* stageInfo, int difficulty, const char* route);
};

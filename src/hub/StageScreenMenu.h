#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ChapterInfo;
class StageInfo;
namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
namespace StageScreen {
class Chapter;
class ChapterButton;
class ChapterButtonsMenu;
class StageButton;
class StageButtonsMenu;
class StageDifficultyMenu;
}  // namespace StageScreen

// The hub's stage selection: opens a stage's difficulty menu and runs the play request, which
// pays the cost, hands the stage, difficulty and klonder to GameManager and launches the stage.
class StageScreenMenu : public engine::Component {
public:
    // "LAST_GAME_MODE": which mode the hub's play panel reopens.
    static constexpr const char* LAST_GAME_MODE_KEY = "LAST_GAME_MODE";
    static constexpr int STORY_GAME_MODE = 1;
    static constexpr int EVENT_GAME_MODE = 2;
    // What a play costs while energy is on.
    static constexpr int PLAY_ENERGY_COST = 2;
    // A stage this many levels above the klonder, or more, asks for a confirmation first.
    static constexpr int LEVEL_GAP_WARNING = 4;

    static engine::NewestInstance<StageScreenMenu> instance;
    void Awake() override;
    // Fills both chapter lists from the chapter manager.
    void Start() override;

    // --- The chapter lists ---
    engine::Ref<StageScreen::ChapterButtonsMenu> activeChapterMenu, storyChapterMenu, eventChapterMenu;
    // Build a chapter's panel under the given parent; the event one for event chapters.
    std::function<engine::Transform*(engine::Transform*parent, ChapterInfo*chapter)> storyChapterTemplate,
        eventChapterTemplate;
    engine::Ref<engine::Transform> contents;                      // parent of the opened chapter panels
    engine::Ref<StageScreen::StageButtonsMenu> stageButtonsMenu;  // the open chapter panel's stage list
    ChapterInfo* selectedChapterInfo = nullptr;
    engine::Ref<StageScreen::ChapterButton> unlockChapterButton;  // the ceremony's tile
    engine::Ref<engine::GameObject> unlockChapterPanel;
    engine::Ref<engine::ParticleSystem> unlockParticles;  // may be absent
    float unlockParticlesStart = 0.1f;                    // after unlockDelay
    float unlockDelay = 1.0f;
    bool isUnlocking = false;  // a ceremony is asked for or runs: input is off while it runs

    void InitializeStoryChapters();
    void InitializeEventChapters();
    // Shows the story list and unlocks at most one chapter that has become available.
    void ShowStoryChapterMenu();
    void ShowEventChapterMenu();
    void HideChapterMenu();
    void CheckStageUnlock() const;
    // The ceremony: input off, the tile's animation, the chapter stored unlocked, input on; the
    // particles play beside it. Asked while this screen is hidden, it starts when the screen shows;
    // hidden while it runs, it ends at once with the unlock stored and input on.
    void UnlockChapter(ChapterInfo* chapterInfo);
    void OnEnable() override;
    void OnDisable() override;
    // Opens an unlocked chapter's panel over the list, at the tile, and shows its stages.
    void SelectChapterButton(StageScreen::ChapterButton* chapterButton);
    // The chapter panel has folded closed: it goes and the list shows again.
    void BackToStoryPanel();

    // --- The difficulty menu and the play request ---

    // Builds a difficulty menu under the given parent (the open chapter panel, or this object).
    std::function<StageScreen::StageDifficultyMenu*(engine::Transform* parent)> stageDifficultyMenuTemplate;
    engine::Ref<engine::Transform> chapterMenu;  // the open chapter panel; the menu's parent
    engine::Ref<StageScreen::StageDifficultyMenu> stageDifficultyMenu;  // none while closed
    StageInfo* selectedStageinfo = nullptr;
    engine::Ref<engine::GameObject> levelGapWarningPanel;
    bool freePlay = false;  // the current request's free flag

    // Opens the difficulty menu over the tapped stage; the open chapter panel keeps it.
    void SelectStageButton(StageInfo* stage);
    // The same from a stage tile, the menu placed at the tile.
    void SelectStageButton(StageScreen::StageButton* stageButton);
    // Closes the difficulty menu, back to the stage list, whose tiles fade in again.
    void BackToStagesPanel();

    // The play request: checks the cost (a free request goes on anyway), stores the stage in
    // GameManager, then confirms at once or, for a stage 4 or more levels above the klonder,
    // shows the level-gap warning, whose confirmation runs ConfirmPlay.
    void Play(int selectedDifficulty, bool freePlay);
    // Energy on: more than 1 energy; energy off: always. A toast when not.
    bool HasRequirementsForPlay() const;
    // Pays (unless free), stores the klonder and the game mode, reports the start and launches
    // after 0.005 s. Only the first confirmation of a request does anything: the warning panel may
    // be confirmed again while the launch waits, which must not pay twice.
    void ConfirmPlay();
    void ConsumePlayCost() const;
    // Slot 0 of GameManager's selection = the stored stage klonder.
    static void SetSelectedCharacter();
    // Launches GameManager's difficulty of the open stage through StageLevelInfo::Play.
    void PlaySelectedStage();
    // The energy system's notification; nothing shows the energy here.
    void SetPlayStageButton() {}

    bool LaunchPending() const { return launchPending_; }

    KLONDERS_METHODS(StageScreenMenu, engine::Component,
                     {"PlaySelectedStage", &StageScreenMenu::PlaySelectedStage},
                     {"ConfirmPlay", &StageScreenMenu::ConfirmPlay})

private:
    StageScreen::Chapter* OpenChapter() const;
    void StartUnlockRoutines();
    engine::Routine UnlockRoutine();
    engine::Routine UnlockParticlesRoutine();
    // Plays the ceremony tile's clip; its length (0 without one).
    float PlayUnlockAnimation();
    void StoreUnlock();
    void FinishUnlock();
    void ShowList(StageScreen::ChapterButtonsMenu* list);

    bool launchPending_ = false;
    ChapterInfo* unlockingChapter_ = nullptr;
    bool unlockRunning_ = false;
    bool unlockStored_ = false;
};

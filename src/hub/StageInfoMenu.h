#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "platform/DateTime.h"
#include "ui/widgets/TabButton.h"

class StageInfo;
class StageLevelInfo;
class TabButtonGroup;
namespace engine {
class Image;
class ScrollRect;
class SpriteRenderer;
struct Sprite;
class Text;
}  // namespace engine

// The older stage selection flow: a scrolling map of stage nodes, the stage-information screen
// of the scene "Stage Screen" and the two-slot team picker. It starts no stage, and the hub never
// leads here; the scene is for trying it (--scene "Stage Screen").
namespace StageSelect {

constexpr const char* kSceneName = "Stage Screen";

// A difficulty tab of the stage-information screen; a locked one only says so in the log.
class StageDifficultyButton : public TabButton {
public:
    int difficulty = 0;  // StageInfo::Difficulty
    bool isUnlocked = false;
    engine::Ref<engine::GameObject> unlockedObject, lockedObject;

    void SetUnlock(bool unlocked);
    void Unlock() { SetUnlock(true); }
    void Lock() { SetUnlock(false); }
    void SetDisplay();
    // At its own difficulty's position in the group.
    void RegisterToGroup() override;
    void OnClick() override;
};

// The stage-information screen: the difficulty tabs, the reward of the chosen difficulty, or on a
// cleared HARD the quick-loot offer with its cooldown clock.
class StageInfoMenu : public engine::Component {
public:
    static constexpr double kQuickLootCooldownSeconds = 28800;
    static engine::FirstInstance<StageInfoMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<TabButtonGroup> tabGroup;
    engine::Ref<StageDifficultyButton> easyButton, mediumButton, hardButton;
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> rewardAmount, rewardGoldAmount;
    engine::Ref<engine::GameObject> playButton, teamButton, autoLootPanel;
    engine::Ref<engine::Image> autoRewardIcon;
    engine::Ref<engine::Text> autoRewardAmount, autoRewardGoldAmount;
    engine::Ref<engine::Image> cooldownImage;
    engine::Ref<engine::Text> cooldownText;
    platform::DateTime quicklootEndCooldown;
    bool isQuicklootOnCD = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // With a screen: filled and shown; without one, "Stage Screen" is loaded (shown on a later call).
    static void ShowMenu();
    static bool HasInstance();
    static void CreateStageInfoMenuInstace();
    static void CloseMenu();
    static void StageDifficultyChanged();

    void SetButtons();
    void SetDifficultyButtons();
    void SetSelectedTab(int difficulty);
    void SetStageInfo();
    void SetRewardPanel(const StageInfo& stage, const StageLevelInfo& record, int difficulty);
    void SetAutoLootPanel(const StageInfo& stage, const StageLevelInfo& record);
    void LoadQuicklootCooldown(const StageInfo& stage);
    void UpdateQuickLootCooldown();
    static bool HasEnergyForAutoLoot();
    void ShowTeamSelect();
    // The older flow starts no stage.
    static void Play() {}

    KLONDERS_METHODS(StageInfoMenu, engine::Component, {"ShowTeamSelect", &StageInfoMenu::ShowTeamSelect})
};

// A node of the stage map: its stars and whether it was played.
class StageButton : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> buttonSprite;
    StageInfo* stageInfo = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> stars;  // EASY, MEDIUM, HARD
    engine::Ref<engine::GameObject> starsHolder;
    const engine::Sprite* unplayedStage = nullptr;
    const engine::Sprite* playedStage = nullptr;

    void Start() override { UpdateStageButton(); }
    void UpdateStageButton();
    // An unlocked stage is chosen (HARD once open, else EASY) and its screen shown.
    void OnClick();
    void ShowPopUp() {}
    void HidePopUp() {}
};

// The map's scroll view: eight pieces recycled as the map scrolls, held between its first piece
// and `openSlot`.
class StageSelectionController : public engine::Component {
public:
    static constexpr int kPieces = 8;

    engine::Ref<engine::ScrollRect> mapScrollrect;
    std::vector<engine::Ref<engine::GameObject>> maps;
    int slotCounter = 0;
    int nodesCount = 0;
    int openSlot = 0;
    float posY = 207;

    void Start() override { Initialize(); }
    void Update() override;
    void Initialize();
    void ResetData() {}
    void StopMovementScrollview();
    void ResetMaps();
};

// Asks for the stage-information screen as it starts.
class StageSelectMenu : public engine::Component {
public:
    void Start() override { StageInfoMenu::CreateStageInfoMenuInstace(); }
};

}  // namespace StageSelect

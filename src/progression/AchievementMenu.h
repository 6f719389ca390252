#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "progression/AchievementManager.h"
#include "progression/JoinedBack.h"
#include "progression/QuestEntryUI.h"

class RecyclingScrollView;

// A row of the achievement list: the achievement at `achiementIndex` of the manager's list, shown
// by its first tier not yet claimed.
class AchievementEntryUI : public QuestEntryUI {
public:
    int achiementIndex = -1;

    void UpdateDisplay() override;
    // The first unfinished action tier runs its action; the row redraws a second later.
    void ActionButtonOnclick() override;
    // Claims the lowest claimable tier (one a press) and grants its rewards.
    void ClaimButtonClick() override;

    KLONDERS_METHODS(AchievementEntryUI, QuestEntryUI, {"UpdateDisplay", &AchievementEntryUI::UpdateDisplay},
                     {"ActionButtonOnclick", &AchievementEntryUI::ActionButtonOnclick},
                     {"ClaimButtonClick", &AchievementEntryUI::ClaimButtonClick})

private:
    AchievementManager::Achievement* Achievement() const;
};

// The achievement list of the quest screen, on a recycling list whose rows carry an
// AchievementEntryUI. Its order (claimable, in progress, untouched, done) is recomputed on show
// once an event or a claim has marked it outdated.
class AchievementMenu : public engine::Component {
public:
    static engine::NewestInstance<AchievementMenu> instance;

    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::GameObject>> notifs;  // shown while a tier is claimable
    engine::Ref<RecyclingScrollView> recyclingView;
    bool claimableAtTop = true;
    bool doneAtBottom = true;
    float contentSpacing = 100;
    bool hasCreatedEntries = false;
    std::vector<int> achievementIndexesArrangement;
    static bool isOutdated;
    static bool _isLoading;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Opens the list: counts the rows the first time, reorders when outdated, binds the rows.
    void Show();
    static void CloseMenu();
    void BackToPlayPanel();
    // The quest screen's two tabs: from the daily quests to this list, and back.
    void ShowFromDailyQuests();
    void BackToDailyQuests();
    void DisableEntries();
    bool isVisible() const;
    void UpdateNotifs();
    void UpdateArrangement();
    void LoadItems();
    // The recycling list moved its rows; nothing while a binding runs.
    void UpdateEntries();

    // The display order of the achievements: the claimable ones in list order, then those with
    // progress, then the untouched, then the done ones.
    static std::vector<int> Arrangement(const std::vector<AchievementManager::Achievement>& achievements,
                                        bool claimableAtTop, bool doneAtBottom);

    KLONDERS_METHODS(AchievementMenu, engine::Component, {"Show", &AchievementMenu::Show},
                     {"BackToPlayPanel", &AchievementMenu::BackToPlayPanel},
                     {"ShowFromDailyQuests", &AchievementMenu::ShowFromDailyQuests},
                     {"BackToDailyQuests", &AchievementMenu::BackToDailyQuests})

private:
    void BindRows();
};

// Binds the hub header ("QUESTS" with a back button) and the back key while the list is shown.
class AchievementScreen : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnBack();

private:
    JoinedBack back_;
};

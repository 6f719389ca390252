#pragma once
#include <functional>
#include <vector>

#include "core/save/SaveRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/DateTime.h"
#include "progression/JoinedBack.h"
#include "progression/QuestEntryUI.h"

struct DailyQuest;
struct DailyQuestProgress;
namespace EasyUI {
class Scroller;
}
namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// A daily row: one slot's quest and record.
class QuestUI : public QuestEntryUI {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<EasyUI::Scroller> scroller;  // its slide in
    const DailyQuest* quest = nullptr;
    int slot = -1;

    void Awake() override;
    DailyQuestProgress* GetProgress() const;
    void UpdateDisplay() override;
    void ClaimButtonClick() override;
    void ReceiveRewards();
    void InstantiateEffect() override;
    void PlayAnimation() {}

    KLONDERS_METHODS(QuestUI, QuestEntryUI, {"ClaimButtonClick", &QuestUI::ClaimButtonClick})
};

// The hub's quest screen: the four slots as rows, the countdown to the next reset and the
// screen's badges. Registered with the hub's panel switcher as the daily-quest menu, so the
// quests button opens once its gate is cleared.
class DailyQuestMenu : public engine::Component {
public:
    static engine::NewestInstance<DailyQuestMenu> instance;

    engine::Ref<engine::GameObject> panel, questButton, spinner;
    engine::Ref<engine::RectTransform> firstContentPosition, contentParent;
    engine::Ref<EasyUI::Scroller> scrollerParent;
    // Makes one row under the given parent.
    std::function<QuestUI*(engine::Transform* parent)> rowTemplate;
    std::vector<engine::Ref<engine::GameObject>> notifs;
    float spawnInterval = 0.1f;
    float contentSpacing = 100;
    engine::Ref<engine::Text> resetTimer;
    std::vector<engine::Ref<QuestUI>> questEntries;
    bool hideOnStart = true;
    // Stands in for the tutorial step that introduces the daily quests: the first hub start with
    // the quests unlocked installs the tutorial's quests once, and marks it in this story variable
    // (saved). Empty: nothing is installed.
    Variable tutorialIntroDone;
    bool _initialized = false;
    platform::DateTime nextReset;
    engine::Event<> OnTimerZero;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ShowMenu();
    static void CloseMenu();
    void BackToPlayPanel();
    void Initialize();
    void Reset();
    void SetTutorialQuests();
    void SetResetDateTime();
    void UpdateEntriesDisplay();
    void UpdateNotif(bool hasNotif);
    void DisableEntries();
    void SetEntriesData();
    void SortEntries();
    int CountUnclaimed() const;
    void DeleteCreatedEntries();
    void DeleteCurrentEntries() { DeleteCreatedEntries(); }
    void ArrangeEntries() {}
    // "{0}:{1:00}:{2:00}" of the time left; "0:00:00" at or past zero.
    static std::string CountdownText(platform::TimeSpan left);

    KLONDERS_METHODS(DailyQuestMenu, engine::Component, {"Initialize", &DailyQuestMenu::Initialize},
                     {"BackToPlayPanel", &DailyQuestMenu::BackToPlayPanel})

private:
    bool IsShown() const;
    void StartRowAnimation();
    engine::Routine AnimateRows();
    engine::RoutineHandle animation_;
};

// Binds the hub header ("QUESTS" with a back button) and the back key while the quest screen
// is shown.
class DailyQuestScreen : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnBack();

private:
    JoinedBack back_;
};

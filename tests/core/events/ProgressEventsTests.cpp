/*
 * Tests the path from a reported event to the quest manager, the achievement manager and other
 * listeners. Reports go through static functions, and the managers are found through their static
 * instance pointers, which the fixture aims at its own members. Other listeners subscribe with an
 * owner object and its life token, so a subscription stops counting once the owner is destroyed.
 * Quests also need their required stage completed before they take a report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/ProgressEvents.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "hub/StageInfo.h"
#include "progression/AchievementManager.h"
#include "progression/DailyQuestManager.h"
#include "support/FoundFixture.h"

namespace {

// A listener of the test's own, tied to an object's life like every component's subscription.
struct Listener {
    explicit Listener(const char* name) : object(engine::GameObject::Create(name)) {}
    ~Listener() {
        // Destroyed at once, not at the end of a frame, so the life token has already expired when
        // delete returns.
        if (object) engine::Object::DestroyImmediate(object);
    }
    engine::GameObject* object;
};

class ProgressEventsTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        // Completing this stage opens the quests; the tests close them again by clearing the flag.
        gate.easyLevel.completed = true;
        quests.requiredCompleteStage = &gate;
        DailyQuestManager::instance = &quests;
        // The target is far above what the tests report, so the achievement stays unfinished and
        // the values can be compared as plain sums.
        achievements.achievements = {
            AchievementManager::Achievement(AchievementEvent::EARN_STAR, {{.id = 7, .count = 1000000}})};
        AchievementManager::instance = &achievements;
    }
    void TearDown() override {
        // The instances point at members of this fixture, which are about to go, so they must be
        // cleared before another test reads them.
        DailyQuestManager::instance = nullptr;
        AchievementManager::instance = nullptr;
        FoundFixture::TearDown();
    }

    StageInfo gate;
    DailyQuestManager quests;
    AchievementManager achievements;
    std::vector<std::string> heard;
};

TEST_F(ProgressEventsTest, AQuestReportReachesTheQuestsThenLaterListenersInOrder) {
    // Hears only what the quest manager accepted, while the listener below is subscribed to the
    // reports themselves. Comparing the two shows both the order and the effect of the lock.
    quests.OnEvent.Add([this](QuestEvent e, int value, bool replacement) {
        heard.push_back(std::string("quests ") + QuestEventName(e) + " " + std::to_string(value) +
                        (replacement ? " set" : " add"));
    });
    Listener late("Late Listener");
    ProgressEvents::Quests().Add([this](QuestEvent, int, bool) { heard.push_back("late"); }, late.object,
                                 late.object->LifeToken());

    struct Case {
        const char* what;
        bool unlocked;
        QuestEvent event;
        int value;
        bool replacement;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"unlocked: the quests first, then the later listener",
         true,
         QuestEvent::COMBO_COUNT,
         12,
         true,
         {"quests COMBO_COUNT 12 set", "late"}},
        {"the manager's own entry point reports the same way",
         true,
         QuestEvent::SPEND_GOLD,
         5,
         false,
         {"quests SPEND_GOLD 5 add", "late"}},
        {"locked: only the later listener hears it", false, QuestEvent::CONSUME_STAMINA, 3, false, {"late"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        gate.easyLevel.completed = c.unlocked;
        // The event picks the way in: gold goes through the manager's own function, the others
        // through ProgressEvents, and both must reach the same listeners.
        if (c.event == QuestEvent::SPEND_GOLD)
            DailyQuestManager::RegisterEvent(c.event, c.value, c.replacement);
        else
            ProgressEvents::ReportQuest(c.event, c.value, c.replacement);
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST_F(ProgressEventsTest, AnAchievementReportReachesTheManagerOfTheMoment) {
    ProgressEvents::ReportAchievement(AchievementEvent::EARN_STAR, 4, false);
    ProgressEvents::ReportAchievement(AchievementEvent::EARN_STAR, 2, false);
    // Without replacement values add up, 4 + 2 = 6. With it, the 3 reported next takes the place
    // of the 6.
    EXPECT_EQ(achievements.achievements[0].progressData[0].progressData.currentValue, 6);
    EXPECT_EQ(DataManager::LoadAchievementProgress(7).currentValue, 6) << "saved as it changes";
    ProgressEvents::ReportAchievement(AchievementEvent::EARN_STAR, 3, true);
    EXPECT_EQ(achievements.achievements[0].progressData[0].progressData.currentValue, 3);

    // The manager is looked up at each report, so clearing the pointer is enough to cut it off,
    // and the 9 changes nothing.
    AchievementManager::instance = nullptr;
    ProgressEvents::ReportAchievement(AchievementEvent::EARN_STAR, 9, false);
    EXPECT_EQ(achievements.achievements[0].progressData[0].progressData.currentValue, 3)
        << "no manager: nothing";
}

TEST_F(ProgressEventsTest, AListenerGoneDuringAReportIsNotCalled) {
    Listener first("First Listener");
    // On the heap, so that the first callback can end its life in the middle of a report.
    auto* second = new Listener("Second Listener");
    ProgressEvents::Quests().Add(
        [this, &second](QuestEvent, int, bool) {
            heard.push_back("first");
            delete second;  // its owner goes while the report runs
            // Captured by reference and set to null, so a later call of this callback would delete
            // nothing.
            second = nullptr;
        },
        first.object, first.object->LifeToken());
    ProgressEvents::Quests().Add([this](QuestEvent, int, bool) { heard.push_back("second"); }, second->object,
                                 second->object->LifeToken());
    // Owned by the first listener's object: it outlives the second, and the one RemoveTag below
    // removes both remaining subscriptions.
    ProgressEvents::Quests().Add([this](QuestEvent, int, bool) { heard.push_back("third"); }, first.object,
                                 first.object->LifeToken());

    ProgressEvents::ReportQuest(QuestEvent::THROW_ENEMY, 1, false);
    // The second was still subscribed when the report began, so its life has to be checked just
    // before its call, and the report must carry on to the third.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));

    heard.clear();
    ProgressEvents::Quests().RemoveTag(first.object);
    ProgressEvents::ReportQuest(QuestEvent::THROW_ENEMY, 1, false);
    EXPECT_TRUE(heard.empty()) << "unsubscribed listeners hear nothing more";
}

}  // namespace

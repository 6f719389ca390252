// What each planned notification says and when it falls, read back from the service's double
// and delivered by moving the clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/EnergyManager.h"
#include "economy/SkipTicketSystem.h"
#include "engine/core/GameObject.h"
#include "platform/FakeNotifications.h"
#include "platform/Platform.h"
#include "services/NotificationManager.h"
#include "support/FoundFixture.h"

using platform::Clock;
using platform::DateTime;

namespace {

class NotificationManagerTest : public FoundFixture {
protected:
    // Gives access to what only the double offers, such as Shown and ClearShown. The cast to a
    // reference throws if the platform holds another service.
    static platform::FakeNotifications& Service() {
        return dynamic_cast<platform::FakeNotifications&>(platform::Platform::Notifications());
    }
    // Moves the clock to `at` and delivers what fell due; the ids shown, in order.
    static std::vector<int> ShownAt(DateTime at) {
        // Forgets earlier deliveries, so the returned ids belong to this moment alone. The clock
        // stays at the given time afterwards, so successive calls in a test should move forward.
        // Only the service is pumped; no component gets a frame.
        Service().ClearShown();
        Clock::SetOverride(at);
        Service().Pump(0);
        std::vector<int> ids;
        for (const auto& plan : Service().Shown()) ids.push_back(plan.id);
        return ids;
    }
};

TEST_F(NotificationManagerTest, EachOperationPlansItsIdTextsAndRepeat) {
    struct Case {
        // A plain function pointer: operations without arguments are named directly, and those
        // that need one are wrapped in a lambda without captures, which converts to it.
        void (*plan)();
        int id;
        double delaySeconds;
        std::optional<double> repeatSeconds;
        const char* title;
        const char* message;
    } cases[] = {
        {[] { NotificationManager::CreateEnergyFull(90); }, 4, 90, std::nullopt, "Energy Full",
         "Your energy has charged up! Time to klond!"},
        {[] { NotificationManager::CreateTicketFull(45.5); }, 6, 45.5, std::nullopt, "Tickets! Tickets!",
         "Your skip tickets have refreshed! It's quickloot time!"},
        {&NotificationManager::ShowTestNotif, 0, 10, std::nullopt, "Test Notif", "10s!"},
        {&NotificationManager::ShowTestNotifRepeat, 0, 10, 60, "Test Notif Repeat", "10s! then per minute!"},
        {&NotificationManager::CreateDailyLootBoxRepeat, 1, 12 * 3600, 86400, "FREE Daily Lootbox",
         "Your Daily lootbox has reset! Claim now!"},
    };
    for (const Case& c : cases) {
        // Leaves exactly one plan per case, so front() is the one just made. The two test
        // notifications share id 0 and could otherwise be confused.
        Service().CancelAll();
        c.plan();
        ASSERT_EQ(Service().Plans().size(), 1u) << c.title;
        const auto& plan = Service().Plans().front();
        EXPECT_EQ(plan.id, c.id) << c.title;
        EXPECT_EQ(plan.due, Noon().AddSeconds(c.delaySeconds)) << c.title;
        // The interval is turned into seconds so that two optionals are compared: a one-shot plan
        // must have no interval at all, not one of zero.
        EXPECT_EQ(
            plan.repeatInterval ? std::optional<double>(plan.repeatInterval->TotalSeconds()) : std::nullopt,
            c.repeatSeconds)
            << c.title;
        EXPECT_EQ(plan.title, c.title);
        EXPECT_EQ(plan.text, c.message);
        // Repeating plans carry a fixed ticker text, while one-shot plans use their own message as
        // the ticker.
        EXPECT_EQ(plan.options.ticker, c.repeatSeconds ? "This is repeated message ticker!" : c.message);
        EXPECT_TRUE(plan.options.sound);
        EXPECT_FALSE(plan.options.vibrate);
        EXPECT_TRUE(plan.options.lights);
        EXPECT_EQ(plan.options.smallIcon, NotificationManager::kSmallIcon);
        EXPECT_EQ(plan.options.largeIcon, "");
    }
}

TEST_F(NotificationManagerTest, TheDailyQuestPlanFallsAtTheResetHourThenEveryDay) {
    struct Case {
        int startHour;
        // With the reset at 5:00, a plan made at 4:00 falls on the same day, one hour later. One
        // made at 6:00 has missed it and falls at 5:00 the next day, 23 hours later.
        DateTime first;
    } cases[] = {{4, DateTime(2026, 3, 10, 5, 0, 0)}, {6, DateTime(2026, 3, 11, 5, 0, 0)}};
    for (const Case& c : cases) {
        Service().CancelAll();
        Clock::SetOverride(DateTime(2026, 3, 10, c.startHour, 0, 0));
        NotificationManager::CreateDailyQuestRepeat(5);
        // The four moments run forward in time: a second early shows nothing, the exact second
        // shows the notification, 23 hours later it is still quiet, and at 24 hours the repeat
        // arrives.
        EXPECT_EQ(ShownAt(c.first.AddSeconds(-1)), std::vector<int>{}) << c.startHour;
        EXPECT_EQ(ShownAt(c.first), std::vector<int>{NotificationManager::DAILY_QUEST_ID}) << c.startHour;
        EXPECT_EQ(ShownAt(c.first.AddHours(23)), std::vector<int>{}) << c.startHour;
        EXPECT_EQ(ShownAt(c.first.AddHours(24)), std::vector<int>{NotificationManager::DAILY_QUEST_ID})
            << c.startHour;
    }
}

TEST_F(NotificationManagerTest, TheLootBoxPlannedJustBeforeMidnightFallsAtMidnight) {
    Clock::SetOverride(DateTime(2026, 3, 10, 23, 59, 30));
    NotificationManager::CreateDailyLootBoxRepeat();
    // Delivery starts at the due second itself, so one second earlier must still be silent.
    EXPECT_EQ(ShownAt(DateTime(2026, 3, 10, 23, 59, 59)), std::vector<int>{});
    EXPECT_EQ(ShownAt(DateTime(2026, 3, 11, 0, 0, 0)), std::vector<int>{1});
}

TEST_F(NotificationManagerTest, EnergyAndTicketsFullAtOneMomentGiveBothNotifications) {
    auto* energy = engine::GameObject::Create("Energy")->AddComponent<EnergyManager>();
    auto* tickets = engine::GameObject::Create("Skip Tickets")->AddComponent<SkipTicketSystem>();
    Step();
    // Two energy and two tickets both need 1800 seconds to refill, which puts both plans on the
    // same second. They have separate ids, 4 and 6, so neither replaces the other.
    energy->ConsumeEnergy(2);
    tickets->ConsumeTicket(2);
    EXPECT_EQ(ShownAt(Noon().AddSeconds(1799)), std::vector<int>{});
    EXPECT_EQ(ShownAt(Noon().AddSeconds(1800)), (std::vector<int>{4, 6}));
}

TEST_F(NotificationManagerTest, ASecondEnergySpendReplansSoOnlyTheLatestFires) {
    auto* energy = engine::GameObject::Create("Energy")->AddComponent<EnergyManager>();
    Step();
    energy->ConsumeEnergy(2);  // full again at 12:30
    Clock::SetOverride(Noon().AddSeconds(300));
    // Four energy are now owed at 900 seconds each, 3600 in all. The 300 seconds already waited
    // still count, so the counter is full 3600 seconds after noon and not after 12:05.
    energy->ConsumeEnergy(2);  // and now at 13:00
    EXPECT_EQ(ShownAt(Noon().AddSeconds(1800)), std::vector<int>{}) << "the first plan is gone";
    EXPECT_EQ(ShownAt(Noon().AddSeconds(3600)), std::vector<int>{NotificationManager::ENERGY_FULL_ID});
    EXPECT_EQ(ShownAt(Noon().AddSeconds(7200)), std::vector<int>{}) << "once";
}

// The refill that fills the counter at the planned moment runs before the service in that frame:
// its cancel must not take back the notification that has just fallen due.
TEST_F(NotificationManagerTest, EnergyFilledByItsRefillAtThePlannedMomentIsStillAnnounced) {
    auto* energy = engine::GameObject::Create("Energy")->AddComponent<EnergyManager>();
    Step();
    // One energy takes 900 seconds to return, so the clock set below is the very moment of both
    // the refill and the planned notification.
    energy->ConsumeEnergy(1);
    Service().ClearShown();
    Clock::SetOverride(Noon().AddSeconds(900));
    // A whole frame instead of ShownAt, which pumps the service alone: the manager's refill has to
    // run in the same frame for its cancel to meet the due plan.
    Step();
    EXPECT_EQ(energy->energy, 20);
    ASSERT_EQ(Service().Shown().size(), 1u);
    EXPECT_EQ(Service().Shown().front().id, NotificationManager::ENERGY_FULL_ID);
    EXPECT_TRUE(Service().Plans().empty());
}

TEST_F(NotificationManagerTest, CancelsWithdrawTheirIdAndTheImmediateLootBoxPlansNothing) {
    NotificationManager::CreateDailyLootBoxImmediate();
    EXPECT_TRUE(Service().Plans().empty());
    // Planned through the general call with its own id. The three plans have different ids, and
    // each is withdrawn below by the cancel that belongs to it.
    NotificationManager::SendNotifNormal(NotificationManager::WATCH_AD, platform::TimeSpan::FromSeconds(60),
                                         "A", "B");
    NotificationManager::CreateEnergyFull(60);
    NotificationManager::CreateTicketFull(60);
    NotificationManager::CancelWatchAdNotif();
    EXPECT_EQ(Service().Find(NotificationManager::WATCH_AD), nullptr);
    NotificationManager::CancelEnergyFull();
    NotificationManager::CancelTicketsFull();
    EXPECT_TRUE(Service().Plans().empty());
}

}  // namespace

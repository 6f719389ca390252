/*
 * Tests energy that refills over time, from the saved count and time stamp through the manager to
 * the hub widget and the planned "full" notification. A test writes the save and sets the clock
 * first, then starts the manager, moves the clock and steps frames, and compares what was saved,
 * shown and planned. The expected values follow from a cap of 20 and one point per 900 seconds.
 * Skip tickets are checked against the same rules under their own keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/save/DataManager.h"
#include "economy/EnergyManager.h"
#include "economy/EnergySystemMenu.h"
#include "economy/SkipTicketSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "hub/StageInfo.h"
#include "platform/FakeNotifications.h"
#include "platform/Platform.h"
#include "progression/DailyQuestManager.h"
#include "services/NotificationManager.h"
#include "support/FoundFixture.h"

using platform::Clock;
using platform::TimeSpan;

namespace {

// Energy (and, where named, tickets) over a fresh save at noon, with the hub widget; the
// notification service's plans are read back from its double.
class EnergyTest : public FoundFixture {
protected:
    // Saved values have to be written before this call, because the manager catches up on the time
    // away when it starts. The widget is made first and given its texts and panel, so it is
    // complete by the time frames run.
    EnergyManager* StartEnergy() {
        auto* widget = engine::GameObject::Create("Energy Widget")->AddComponent<EnergySystemMenu>();
        widget->energyText = engine::GameObject::Create("Energy Text")->AddComponent<engine::Text>();
        widget->regenCountdownText =
            engine::GameObject::Create("Countdown Text")->AddComponent<engine::Text>();
        widget->countdownPanel = engine::GameObject::Create("Countdown Panel");
        menu = widget;
        auto* energy = engine::GameObject::Create("Energy Manager")->AddComponent<EnergyManager>();
        Step(2);  // the widget shows the manager's first frame
        return energy;
    }
    // Seconds from now until the plan of that id fires; none when nothing is planned.
    static std::optional<double> PlannedIn(int id) {
        const auto* plan = platform::Platform::Notifications().Find(id);
        if (!plan) return std::nullopt;
        // Measured from the overridden clock, so the result shrinks as a test moves the time
        // forward.
        return (plan->due - Clock::Now()).TotalSeconds();
    }
    std::string Countdown() const { return menu->regenCountdownText->text(); }
    bool CountdownShown() const { return menu->countdownPanel->activeSelf(); }
    std::string Count() const { return menu->energyText->text(); }

    // Set by StartEnergy. The helpers above dereference it, so they can't be used before that
    // call.
    EnergySystemMenu* menu = nullptr;
};

}  // namespace

TEST_F(EnergyTest, AFirstRunIsFullWithNoCountdownAndNothingPlanned) {
    EnergyManager* energy = StartEnergy();
    EXPECT_EQ(energy->energy, 20);
    EXPECT_EQ(Count(), "20/20");
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(PlannedIn(NotificationManager::ENERGY_FULL_ID), std::nullopt);
}

// 4,200 s away is four whole points (3,600 s) and 600 s over, so 5 becomes 9. The stored time
// moves by the whole points alone, which leaves 300 s on the countdown. Full needs 11 more points,
// less the 600 s already served.
TEST_F(EnergyTest, TheStartCatchesUpOnTheTimeAwayAndKeepsTheRemainder) {
    DataManager::SaveEnergy(5);
    DataManager::SaveEnergyLastRegen(Noon().AddSeconds(-4200));
    EnergyManager* energy = StartEnergy();

    EXPECT_EQ(energy->energy, 9);
    EXPECT_EQ(DataManager::GetEnergyLastRegen(), Noon().AddSeconds(-600)) << "moved 3,600 s";
    EXPECT_EQ(Countdown(), "5:00");
    EXPECT_EQ(Count(), "9/20");
    EXPECT_EQ(PlannedIn(NotificationManager::ENERGY_FULL_ID), 11 * 900.0 - 600.0);
}

// Two hours are worth eight points, but one fills the counter. The surplus is dropped, and with
// nothing left to regenerate the time stamp is removed from the save.
TEST_F(EnergyTest, CatchingUpToFullDeletesTheClockAndPlansNothing) {
    DataManager::SaveEnergy(19);
    DataManager::SaveEnergyLastRegen(Noon().AddHours(-2));
    EnergyManager* energy = StartEnergy();

    EXPECT_EQ(energy->energy, 20);
    EXPECT_FALSE(Store().HasKey("ENERGYLAST_REGEN"));
    EXPECT_EQ(PlannedIn(NotificationManager::ENERGY_FULL_ID), std::nullopt);
    EXPECT_FALSE(CountdownShown());
}

TEST_F(EnergyTest, ASpendFromFullRestartsTheClockAndALaterSpendMovesOnlyThePlan) {
    auto* quests = engine::GameObject::Create("Daily Quests")->AddComponent<DailyQuestManager>();
    StageInfo gate;
    gate.easyLevel.completed = true;
    quests->requiredCompleteStage = &gate;
    int spentReported = 0;
    // Adds up the amounts instead of counting events, so the two spends of 2 have to arrive as 4.
    quests->OnEvent.Add([&](DailyQuestManager::QuestEvent e, int value, bool) {
        if (e == DailyQuestManager::QuestEvent::SPEND_ENERGY) spentReported += value;
    });
    EnergyManager* energy = StartEnergy();

    // The counter was full and had no running clock, so this spend starts one at noon. Two missing
    // points make 1,800 s until full.
    energy->ConsumeEnergy(2);
    Step(2);
    EXPECT_EQ(energy->energy, 18);
    EXPECT_EQ(DataManager::GetEnergyLastRegen(), Noon());
    EXPECT_EQ(Countdown(), "15:00");
    EXPECT_EQ(PlannedIn(NotificationManager::ENERGY_FULL_ID), 1800.0);

    // 300 s into the first point. The second spend leaves four points missing, 3,600 s counted
    // from noon, of which 300 have passed.
    Clock::SetOverride(Noon().AddSeconds(300));
    energy->ConsumeEnergy(2);
    EXPECT_EQ(DataManager::GetEnergyLastRegen(), Noon()) << "the running clock stays";
    EXPECT_EQ(PlannedIn(NotificationManager::ENERGY_FULL_ID), 3600.0 - 300.0);
    EXPECT_EQ(spentReported, 4);

    // Each regenerated point keeps the plan at the same moment.
    Clock::SetOverride(Noon().AddSeconds(900));
    Step();
    EXPECT_EQ(energy->energy, 17);
    // After one regenerated point three are missing, 2,700 s, which is still one hour after noon.
    EXPECT_EQ(PlannedIn(NotificationManager::ENERGY_FULL_ID), 3600.0 - 900.0);
}

TEST_F(EnergyTest, ASpendFromAboveFullStartsAFreshClockRatherThanRefillingAtOnce) {
    EnergyManager* energy = StartEnergy();
    // With false as the second argument the grant may pass the cap.
    energy->RecoverEnergy(5, false);
    ASSERT_EQ(energy->energy, 25);
    // Three hours are worth twelve points. If the spend below counted them from an old time stamp,
    // the counter would be full again at once instead of showing 18.
    Clock::SetOverride(Noon().AddHours(3));
    energy->ConsumeEnergy(7);
    Step(2);
    EXPECT_EQ(energy->energy, 18);
    EXPECT_EQ(DataManager::GetEnergyLastRegen(), Noon().AddHours(3));
    EXPECT_EQ(Countdown(), "15:00");
}

TEST_F(EnergyTest, AGrantThatFillsTheCounterWithdrawsThePlannedNotification) {
    EnergyManager* energy = StartEnergy();
    energy->ConsumeEnergy(2);
    ASSERT_TRUE(PlannedIn(NotificationManager::ENERGY_FULL_ID));
    // True keeps the grant within the cap. The counter gets exactly the two missing points, so the
    // planned notification has lost its reason.
    energy->RecoverEnergy(2, true);  // the game-over advert
    EXPECT_EQ(energy->energy, 20);
    EXPECT_EQ(PlannedIn(NotificationManager::ENERGY_FULL_ID), std::nullopt);

    energy->RecoverEnergy(2, true);
    EXPECT_EQ(energy->energy, 20) << "capped";
}

// The clock keeps its stored base: setting the device time back and then forward again gains nothing.
TEST_F(EnergyTest, AClockSetBackGrantsNothingUntilItPassesTheStoredTimeAgain) {
    DataManager::SaveEnergy(10);
    DataManager::SaveEnergyLastRegen(Noon().AddSeconds(-300));
    EnergyManager* energy = StartEnergy();
    ASSERT_EQ(Countdown(), "10:00");

    // The clock is now 3,300 s before the stored time, so the countdown reads 900 + 3,300 = 4,200
    // s, which is 70 minutes.
    Clock::SetOverride(Noon().AddHours(-1));  // the player changed the device time
    Step(2);
    EXPECT_EQ(energy->energy, 10);
    EXPECT_EQ(Countdown(), "70:00") << "more than a point until the clock passes the stored time";
    EXPECT_EQ(DataManager::GetEnergyLastRegen(), Noon().AddSeconds(-300)) << "the base is kept";

    Clock::SetOverride(Noon());  // and forward again
    Step(2);
    EXPECT_EQ(energy->energy, 10) << "the hour back and forth gains nothing";
    EXPECT_EQ(Countdown(), "10:00");
    // 300 s before noon and 605 after make 905, enough for one point with 5 s over.
    Clock::SetOverride(Noon().AddSeconds(605));
    Step();
    EXPECT_EQ(energy->energy, 11);

    // A start with the clock behind the stored time grants nothing either.
    Clock::SetOverride(Noon().AddHours(-2));
    // The old manager has to be gone before a second one starts from the same save; the step lets
    // the destruction take effect.
    engine::Object::Destroy(energy->gameObject());
    Step();
    energy = StartEnergy();
    EXPECT_EQ(energy->energy, 11);
}

TEST_F(EnergyTest, EnergySwitchedOffSpendsNothingAndReadsUnlimited) {
    EnergyManager* energy = StartEnergy();
    energy->usesEnergy = false;
    energy->ConsumeEnergy(2);
    // Called by hand, because no frame is stepped after the switch to refresh the text.
    menu->SetEnergyText();
    EXPECT_EQ(energy->energy, 20);
    EXPECT_EQ(Count(), "UNLI");
}

TEST_F(EnergyTest, TicketsFollowTheSameClockUnderTheirOwnKeysAndNotification) {
    auto* tickets = engine::GameObject::Create("Skip Tickets")->AddComponent<SkipTicketSystem>();
    // Lets the ticket system start before anything is spent from it.
    Step();
    tickets->ConsumeTicket(2);
    EXPECT_EQ(DataManager::GetTicket(), 18);
    EXPECT_EQ(DataManager::GetTicketLastRegen(), Noon());
    EXPECT_EQ(PlannedIn(NotificationManager::TICKET_FULL_ID), 1800.0);
    // Spending tickets must not touch the energy clock, which has a key of its own.
    EXPECT_FALSE(Store().HasKey("ENERGYLAST_REGEN"));

    // Exactly two points' time after the spend: the counter is full and its time stamp is deleted,
    // as with energy.
    Clock::SetOverride(Noon().AddSeconds(1800));
    Step();
    EXPECT_EQ(tickets->ticket, 20);
    EXPECT_FALSE(Store().HasKey("TICKETLAST_REGEN"));
}

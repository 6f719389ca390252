/*
 * Pins down how meters change, report and refill. Init, Add and Consume keep the value between
 * zero and the total and send the new rate to listeners, while energy and stamina also report what
 * was spent as quest progress. Stamina adds a timed refill that restarts with each spend, so those
 * tests depend on exact step lengths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/vitals/Vital.h"
#include "support/CombatTestKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using QuestEvent = DailyQuestManager::QuestEvent;

namespace {

class CountingVital : public Vital {
public:
    int zeros = 0;
    void OnZero() override { ++zeros; }
};

class VitalTest : public EngineFixture {};

}  // namespace

TEST_F(VitalTest, MeterStaysWithinZeroAndTotalAndCallsOnZeroOnlyWhenConsumedEmpty) {
    auto* vital = GameObject::Create("Meter")->AddComponent<CountingVital>();
    std::vector<float> rates;
    vital->OnVitalChange.Add([&rates](float r) { rates.push_back(r); });

    vital->Init(0, 10);  // empty, yet no death from Init
    EXPECT_EQ(vital->zeros, 0);
    vital->Add(2.5f);
    vital->Add(100);  // clamped at the total
    EXPECT_FLOAT_EQ(vital->current, 10.0f);
    // Written straight to the field, which tells no listener. That is why six rates are expected:
    // one from Init, three from Add and two from Consume.
    vital->current = 0.5f;
    vital->Consume(1);
    EXPECT_FLOAT_EQ(vital->current, 0.0f);
    EXPECT_EQ(vital->zeros, 1);
    vital->Consume(1);  // consumed at 0 again
    EXPECT_EQ(vital->zeros, 2);
    vital->Add(3.7f);
    EXPECT_EQ(vital->zeros, 2);
    // 3.7 is cut to 3, not rounded to 4.
    EXPECT_EQ(vital->currentInt(), 3);
    ASSERT_EQ(rates.size(), 6u);
    EXPECT_EQ((std::vector<float>(rates.begin(), rates.begin() + 5)),
              (std::vector<float>{0.0f, 0.25f, 1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(rates[5], 0.37f, 1e-6f);
}

TEST_F(VitalTest, MeterWithoutRoomReportsAnEmptyRateNotNaN) {
    auto* vital = GameObject::Create("Meter")->AddComponent<Vital>();
    // Starts at a value no rate takes, so the 0 in the first pass proves that Init told the
    // listener.
    float heard = -1;
    vital->OnVitalChange.Add([&heard](float r) { heard = r; });
    for (int total : {0, -5}) {
        vital->Init(3, total);
        EXPECT_FALSE(std::isnan(heard)) << total;
        EXPECT_FLOAT_EQ(heard, 0.0f) << total;
        EXPECT_FLOAT_EQ(vital->GetRate(), 0.0f) << total;
    }
}

TEST_F(VitalTest, CopiedFighterDoesNotInheritTheTemplatesListeners) {
    auto* vital = GameObject::Create("Meter")->AddComponent<Vital>();
    int calls = 0;
    vital->OnVitalChange.Add([&calls](float) { ++calls; });
    Vital* copy = Object::Instantiate(vital);
    copy->Init(5, 10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy->total, 10);
}

TEST_F(VitalTest, SpendingReportsWhatWasTakenNotWhatWasAsked) {
    QuestRecorder quests;
    KlonderParts k = MakeKlonderTemplate("Tavrin");
    k.package->gameObject()->SetActive(true);
    SetMeters(k, 100, 30, 8);

    // Of the 50 asked only 30 are taken, so 30 is reported. Energy and stamina share one quest
    // event, which then hears 8 from the stamina meter.
    k.energy->Consume(50);  // a swap after a death on 30 energy
    EXPECT_FLOAT_EQ(k.energy->current, 0.0f);
    k.energy->Consume(50);  // nothing left: nothing spent
    k.stamina->Consume(20);
    EXPECT_EQ(quests.Values(QuestEvent::CONSUME_STAMINA), (std::vector<int>{30, 8}));
}

TEST_F(VitalTest, StaminaRegeneratesAfterTheLastSpendWithThePetBonus) {
    MakePets(Cats::ComputationStat::STAMINA_REGEN_UP, 20);
    KlonderParts k = MakeKlonderTemplate("Tavrin");
    k.package->gameObject()->SetActive(true);
    Step();
    // Set after the first frame, because the fighter's start fills its meters and would overwrite
    // these values.
    SetMeters(k, 100, 0, 100);
    constexpr float dt = 0.025f;

    k.stamina->Consume(50);
    Step(2, dt);  // 0.05 s later: a second spend restarts the rest
    k.stamina->Consume(10);
    ASSERT_FLOAT_EQ(k.stamina->current, 40.0f);
    Step(3, dt);  // 0.075 s after the second spend: still resting
    EXPECT_FLOAT_EQ(k.stamina->current, 40.0f);
    // 0.125 s after the second spend. The tick is 10 * 1.2 = 12, so 40 becomes 52.
    Step(2, dt);  // the rest is over: the first tick comes at once, 10 + 20 %
    EXPECT_FLOAT_EQ(k.stamina->current, 52.0f);
    Step(38, dt);  // 0.95 s later
    EXPECT_FLOAT_EQ(k.stamina->current, 52.0f);
    Step(4, dt);  // 1.05 s later
    EXPECT_FLOAT_EQ(k.stamina->current, 64.0f);
    // Three more ticks of 12 take 64 to 100 well within these 5 s.
    Step(200, dt);  // full, and the routine has ended
    EXPECT_FLOAT_EQ(k.stamina->current, 100.0f);
    EXPECT_TRUE(k.stamina->regenRoutine.finished());
}

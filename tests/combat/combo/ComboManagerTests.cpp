#include <gtest/gtest.h>

#include "combat/combo/ComboManager.h"
#include "combat/fighter/BattleState.h"
#include "support/CombatTestKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using QuestEvent = DailyQuestManager::QuestEvent;

namespace {

// Frames of 1/40 s: the 0.05 s saturation steps land on every second frame.
constexpr float kDt = 0.025f;

// A combo manager watching one klonder in play with an empty meter of 100.
class ComboManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerCharacterContainer::InstantiatePackages({{MakeKlonderTemplate("Tavrin").package, 1}});
        klonder = KlonderParts::Of(PlayerCharacterContainer::instance->currentPlayer.get());
        combos = GameObject::Create("Combo")->AddComponent<ComboManager>();
        Step(1, kDt);
        SetMeters(klonder, 100, 0);
    }
    // Lands `hits` single hits and lets the combo run out.
    void Combo(int hits) {
        for (int i = 0; i < hits; ++i) ComboManager::RegisterCombo(1);
        Step(static_cast<int>(combos->comboExpiration / kDt) + 1, kDt);
    }
    float Energy() const { return klonder.energy->current; }

    KlonderParts klonder;
    ComboManager* combos = nullptr;
};

}  // namespace

TEST_F(ComboManagerTest, EnergyByComboLengthIsCappedAtFiftyWithPetsIncluded) {
    const std::pair<int, int> table[] = {{0, 0},   {1, 0},   {2, 2},   {3, 3},   {4, 5},
                                         {5, 7},   {6, 9},   {8, 14},  {10, 20}, {12, 26},
                                         {15, 37}, {17, 45}, {18, 50}, {40, 50}, {100000, 50}};
    for (auto [hits, energy] : table) EXPECT_EQ(combos->ComboEnergy(hits), energy) << hits << " hits";

    MakePets(Cats::ComputationStat::MANA_GAIN_UP, 50);
    EXPECT_EQ(combos->GetPetManaRegenUp(20), 10);
    EXPECT_EQ(combos->ComboEnergy(10), 30);
    EXPECT_EQ(combos->ComboEnergy(17), 50);  // 45 + 22 held at the cap
    EXPECT_EQ(combos->ComboEnergy(30), 50);
    EXPECT_EQ(combos->ComboEnergy(1), 0);
}

TEST_F(ComboManagerTest, FinishedComboFlowsIntoTheMeterInShrinkingSteps) {
    QuestRecorder quests;
    for (int i = 0; i < 10; ++i) ComboManager::RegisterCombo(1);
    EXPECT_EQ(quests.Values(QuestEvent::COMBO_COUNT), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(quests.events.back().replacement);

    Step(static_cast<int>(combos->comboExpiration / kDt) + 1, kDt);  // the combo ends: 20 pending
    EXPECT_EQ(combos->currentCombo, 0);
    EXPECT_EQ(combos->comboToSaturate, 20);
    EXPECT_FLOAT_EQ(Energy(), 0.0f);  // the energy is still on its way

    std::vector<float> seen;
    for (int frame = 0; frame < 40; ++frame) {
        Step(1, kDt);
        if (seen.empty() || seen.back() != Energy()) seen.push_back(Energy());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 12, 16, 18, 19, 20}));
    EXPECT_EQ(combos->comboToSaturate, 0);
}

TEST_F(ComboManagerTest, ComboEndingWhileEnergyIsPendingRestartsTheTransferWithBoth) {
    combos->saturationDelay = 2.0f;  // the flight to the meter outlasts the next combo
    Combo(10);                       // 20 pending
    ASSERT_EQ(combos->comboToSaturate, 20);
    Step(10, kDt);
    Combo(5);  // 7 more, ending before the first transfer began
    EXPECT_EQ(combos->comboToSaturate, 27);
    EXPECT_FLOAT_EQ(Energy(), 0.0f);
    // One full wait after the second combo ended, then the combined amount in steps.
    Step(static_cast<int>(combos->saturationDelay / kDt) - 2, kDt);
    EXPECT_FLOAT_EQ(Energy(), 0.0f);
    Step(3, kDt);
    EXPECT_FLOAT_EQ(Energy(), 16.0f);  // 0.6 × 27 first
    Step(40, kDt);
    EXPECT_FLOAT_EQ(Energy(), 27.0f);
}

TEST_F(ComboManagerTest, MeterNeverPassesItsTotal) {
    klonder.energy->Init(90, 100);
    Combo(18);
    Step(80, kDt);
    EXPECT_FLOAT_EQ(Energy(), 100.0f);
    Combo(18);
    Step(80, kDt);
    EXPECT_FLOAT_EQ(Energy(), 100.0f);
    EXPECT_EQ(combos->comboToSaturate, 0);
}

TEST_F(ComboManagerTest, LockedBurstStillCountsCombosButEarnsNothing) {
    QuestRecorder quests;
    BattleState::BurstUnlocked() = false;
    Combo(12);
    Step(80, kDt);
    EXPECT_FLOAT_EQ(Energy(), 0.0f);
    EXPECT_EQ(combos->currentCombo, 0);
    EXPECT_EQ(quests.Values(QuestEvent::COMBO_COUNT).back(), 12);
}

TEST_F(ComboManagerTest, WithoutAManagerHitsAreNotCounted) {
    QuestRecorder quests;
    Object::DestroyImmediate(combos->gameObject());
    ComboManager::RegisterCombo(3);
    EXPECT_TRUE(quests.events.empty());
}

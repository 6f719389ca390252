// The quick-loot picker: the kind weights, a stage keeping its pick, and kinds it cannot offer.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "hub/StageInfo.h"
#include "progression/AutoLootManager.h"
#include "support/FoundFixture.h"

namespace {

using Type = InventoryItem::CurrencyType;

class AutoLootTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        engine::Random::InitState(7);
        fish.currencyType = Type::PET;
        fish.id = 30;
        picker = engine::GameObject::Create("Auto Loot")->AddComponent<AutoLootManager>();
        picker->lootableItems = {items.token, items.orb, &fish};
    }
    FoundCatalogue items;
    InventoryItem fish;
    AutoLootManager* picker = nullptr;
};

TEST_F(AutoLootTest, KindsAreDrawnByTheirWeightsEachListingCounted) {
    std::map<const InventoryItem*, int> drawn;
    constexpr int kDraws = 1400;
    for (int i = 0; i < kDraws; ++i)
        ++drawn[picker->GetRandomAutoloot({Type::TANSAN, Type::TANSAN, Type::PET}, 1, 1, true)];
    EXPECT_EQ(drawn.count(items.orb), 0u) << "a kind the stage does not list";
    EXPECT_NEAR(drawn[items.token], kDraws * 120 / 140, 60) << "tokens 60 + 60 against pet food 20";
    EXPECT_EQ(drawn[items.token] + drawn[&fish], kDraws);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(picker->GetRandomAutoloot({Type::PET}, 1, 2, true), &fish);
}

TEST_F(AutoLootTest, AStageKeepsItsPickUntilAForcedDraw) {
    const std::vector<Type> kinds{Type::TANSAN, Type::ORB, Type::PET};
    InventoryItem* first = picker->GetRandomAutoloot(kinds, 1, 2, false);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(picker->GetRandomAutoloot(kinds, 1, 2, false), first);
    bool changed = false;
    for (int i = 0; i < 20 && !changed; ++i) changed = picker->GetRandomAutoloot(kinds, 1, 2, true) != first;
    EXPECT_TRUE(changed) << "a forced draw replaces the pick";
    InventoryItem* replaced = picker->GetRandomAutoloot(kinds, 1, 2, false);
    EXPECT_NE(replaced, first);
    picker->GetRandomAutoloot(kinds, 1, 3, true);
    EXPECT_EQ(picker->GetRandomAutoloot(kinds, 1, 2, false), replaced) << "another stage's draw";
}

TEST_F(AutoLootTest, AKindWithNothingToOfferGivesNone) {
    EXPECT_EQ(picker->GetRandomAutoloot({}, 1, 1, false), nullptr);
    EXPECT_EQ(picker->GetRandomAutoloot({Type::GEM}, 1, 1, false), nullptr);
    picker->lootableItems = {items.token};
    EXPECT_EQ(picker->GetRandomAutoloot({Type::PET}, 1, 1, true), nullptr);
    EXPECT_EQ(picker->GetRandomIndexByType({Type::ORB}), -1);
    EXPECT_EQ(picker->GetRandomAutoloot({Type::TANSAN}, 1, 1, false), items.token)
        << "drawn again once it can";
}

TEST_F(AutoLootTest, TheFeatureOpensWithItsStagesEasy) {
    StageInfo gate;
    picker->completeStageRequirement = &gate;
    EXPECT_FALSE(AutoLootManager::FeatureUnlocked());
    gate.easyLevel.completed = true;
    EXPECT_TRUE(AutoLootManager::FeatureUnlocked());
    engine::Object::DestroyImmediate(picker->gameObject());
    EXPECT_FALSE(AutoLootManager::FeatureUnlocked()) << "no picker: nothing to offer";
}

}  // namespace

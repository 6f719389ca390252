// The quick-loot picker: a stage's pick kept all day and every pick cleared the next, the kind
// and owner weights, and kinds or stored picks it cannot offer.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/items/TokenItem.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "platform/Platform.h"
#include "progression/AutoLootManager.h"
#include "support/FoundFixture.h"

namespace {

using Type = InventoryItem::CurrencyType;

// Drives one picker holding a token, an orb and a pet item through GetRandomAutoloot, under a
// clock the tests move and a fixed random seed. A pick is stored as an index into lootableItems
// under a key made of chapter and stage, so the tests read both the returned pointer and the
// store. The fixture registers two chapters of three stages first, because the daily clearing
// reaches the keys of those stages. Tests that swap lootableItems call Init again before drawing,
// since the drop lists are built from it.
class AutoLootTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        engine::Random::InitState(7);
        fish.currencyType = Type::PET;
        fish.id = 30;
        // Chapters 1 and 2 of three stages each keep per-stage keys.
        DataManager::SetStoryStages([](const DataManager::StageVisitor& visit) {
            // Visits 1_1 to 2_3 in order, so 2_3 is the last key; the next-day test checks that
            // one to show the clearing does not stop early.
            for (int chapter = 1; chapter <= 2; ++chapter)
                for (int stage = 1; stage <= 3; ++stage) visit(chapter, stage);
        });
        picker = engine::GameObject::Create("Auto Loot")->AddComponent<AutoLootManager>();
        // Order matters: stored picks are positions in this list. It is filled before the first
        // frame, so no test needs Init until it changes the list.
        picker->lootableItems = {items.token, items.orb, &fish};
        Step();
    }
    void TearDown() override {
        // The visitor is set through a static call, so it is emptied here rather than left for the
        // next test.
        DataManager::SetStoryStages({});
        FoundFixture::TearDown();
    }
    FoundCatalogue items;
    InventoryItem fish;
    AutoLootManager* picker = nullptr;
};

TEST_F(AutoLootTest, APickIsStoredKeptAllDayAndEveryPickGoesTheNextDay) {
    const std::vector<Type> kinds{Type::TANSAN, Type::ORB, Type::PET};
    InventoryItem* first = picker->GetRandomAutoloot(kinds, 1, 2, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(DataManager::GetAutolootStart(), Noon()) << "the first pick starts the day";
    const int stored = Store().GetInt("QUICKLOOTINDEX1_2", -1);
    // Reading the item back through the index ties the store to the returned pointer. With no
    // stored key the -1 default would not name an entry.
    EXPECT_EQ(picker->lootableItems[static_cast<std::size_t>(stored)], first);
    picker->GetRandomAutoloot(kinds, 2, 3, false);
    ASSERT_TRUE(Store().HasKey("QUICKLOOTINDEX2_3"));

    platform::Clock::SetOverride(Noon().AddHours(11.9));  // 23:54, the same day
    // Twenty equal answers would be very unlikely if each ask drew afresh, so this shows the
    // stored pick being reused.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(picker->GetRandomAutoloot(kinds, 1, 2, false), first);

    // Only 12.1 hours have passed since the first pick, yet it is 00:06 on the next date: the day
    // ends at midnight, not 24 hours after the start.
    platform::Clock::SetOverride(Noon().AddHours(12.1));  // past midnight
    // Asks for a stage that has no pick yet, so the clearing is seen to reach the keys of stages
    // other than the asking one.
    picker->GetRandomAutoloot(kinds, 1, 1, false);
    EXPECT_FALSE(Store().HasKey("QUICKLOOTINDEX1_2")) << "cleared";
    EXPECT_FALSE(Store().HasKey("QUICKLOOTINDEX2_3")) << "the last stage of the last chapter too";
    EXPECT_TRUE(Store().HasKey("QUICKLOOTINDEX1_1")) << "the asking stage draws anew";
    EXPECT_EQ(DataManager::GetAutolootStart(), Noon().AddHours(12.1));
}

TEST_F(AutoLootTest, AForcedDrawReplacesTheStoredPick) {
    const std::vector<Type> kinds{Type::TANSAN, Type::ORB, Type::PET};
    InventoryItem* first = picker->GetRandomAutoloot(kinds, 1, 2, false);
    bool changed = false;
    // A forced draw may land on the same item again, so it repeats until one differs and stops
    // there, leaving that different item as the stored pick.
    for (int i = 0; i < 20 && !changed; ++i) changed = picker->GetRandomAutoloot(kinds, 1, 2, true) != first;
    ASSERT_TRUE(changed);
    InventoryItem* now = picker->GetRandomAutoloot(kinds, 1, 2, false);
    EXPECT_NE(now, first);
    EXPECT_EQ(picker->lootableItems[static_cast<std::size_t>(Store().GetInt("QUICKLOOTINDEX1_2", -1))], now);
}

TEST_F(AutoLootTest, KindsWeighByTheirRatesEachListingCountedAndUnlockedOwnersByNine) {
    std::map<const InventoryItem*, int> drawn;
    constexpr int kDraws = 1400;
    for (int i = 0; i < kDraws; ++i)
        ++drawn[picker->GetRandomAutoloot({Type::TANSAN, Type::TANSAN, Type::PET}, 1, 1, true)];
    EXPECT_EQ(drawn.count(items.orb), 0u) << "a kind the stage does not list";
    // 1400 * 120 / 140 is 1200 tokens expected, with about 200 left for the pet food. The standard
    // deviation is about 13, so a margin of 60 leaves ample room for chance.
    EXPECT_NEAR(drawn[items.token], kDraws * 120 / 140, 60) << "tokens 60 + 60 against pet food 20";
    // Equal totals prove that no draw gave null or another item.
    EXPECT_EQ(drawn[items.token] + drawn[&fish], kDraws);

    // Two tokens, one of an unlocked klonder: 0.9 against 0.1.
    CharacterSelectData owned;
    owned.data.unlocked = true;
    auto* roster = engine::GameObject::Create("Roster")->AddComponent<CharacterManager>();
    roster->characters = {&owned};
    TokenItem other;
    other.currencyType = Type::TANSAN;
    other.id = 11;
    static_cast<TokenItem*>(items.token)->characterData = &owned;
    // The first token belongs to the unlocked klonder; the second is given no characterData. Both
    // are the same kind, so only the owner weight tells them apart.
    picker->lootableItems = {items.token, &other};
    // Rebuilds the drop lists, which would otherwise still describe the three items of SetUp.
    picker->Init();
    int unlocked = 0;
    for (int i = 0; i < 1000; ++i)
        unlocked += picker->GetRandomAutoloot({Type::TANSAN}, 1, 1, true) == items.token;
    // 0.9 of 1000 draws is 900; the standard deviation is about 9.5, so 40 is roughly four of
    // them.
    EXPECT_NEAR(unlocked, 900, 40);
    EXPECT_FLOAT_EQ(picker->capsDropList[1].weight, 0.1f) << "a locked owner's token can still be offered";
}

TEST_F(AutoLootTest, NothingToOfferGivesNoneAndNeverACrash) {
    EXPECT_EQ(picker->GetRandomAutoloot({}, 1, 1, false), nullptr);
    EXPECT_EQ(picker->GetRandomAutoloot({Type::GEM}, 1, 1, false), nullptr) << "not a kind quick loot offers";
    picker->lootableItems = {items.token};
    picker->Init();
    EXPECT_EQ(picker->GetRandomAutoloot({Type::PET}, 1, 1, true), nullptr) << "a kind with nothing in it";
    EXPECT_EQ(picker->GetRandomIndexByType({Type::ORB}), -1);
    // The list holds one item at index 0, so 7 points outside it. The ask must return null instead
    // of indexing with the stored number.
    Store().SetInt("QUICKLOOTINDEX1_3", 7);  // a pick past the list (the list was shortened)
    EXPECT_EQ(picker->GetRandomAutoloot({Type::TANSAN}, 1, 3, false), nullptr);
    // Stage 1_1 was given none three times above, so this also shows that an empty answer does not
    // stick for the rest of the day.
    EXPECT_EQ(picker->GetRandomAutoloot({Type::TANSAN}, 1, 1, false), items.token)
        << "drawn again once it can";
}

TEST_F(AutoLootTest, TheFeatureOpensWithItsStagesEasy) {
    StageInfo gate;
    picker->completeStageRequirement = &gate;
    EXPECT_FALSE(AutoLootManager::FeatureUnlocked());
    gate.easyLevel.completed = true;
    EXPECT_TRUE(AutoLootManager::FeatureUnlocked());
    // The picker pointer dangles from here on, so only the static call may follow; TearDown does
    // not touch it.
    engine::Object::DestroyImmediate(picker->gameObject());
    EXPECT_FALSE(AutoLootManager::FeatureUnlocked()) << "no picker: nothing to offer";
}

}  // namespace

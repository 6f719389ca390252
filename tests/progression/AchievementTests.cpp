// Achievements: tiers counted from their event, loaded up to the first unfinished one, claimed
// one at a time; the list's order and rows; the design file and the action pages.
#include <gtest/gtest.h>

#include <climits>

#include "ProgressionKit.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "menus/RatingScreen.h"
#include "platform/Platform.h"
#include "progression/AchievementManager.h"
#include "progression/AchievementMenu.h"
#include "support/FoundFixture.h"

namespace {

using Achievement = AchievementManager::Achievement;

// A tier whose text shows the count in {0} and the target in {1}, so 12 of 10 reads "Beat 12/10".
// The `id` is also the key its progress is saved under.
AchievementData Tier(int id, int count, int gems = 5) {
    AchievementData tier;
    tier.id = id;
    tier.count = count;
    tier.infoFormat = "Beat {0}/{1}";
    tier.rewards = {{0, gems}};
    return tier;
}

// Gives each test a store, an item catalogue and an inventory that rewards are paid into. A test
// saves any earlier progress first, then calls Manager, then reports events through the static
// AchievementManager calls.
class AchievementTest : public FoundFixture {
protected:
    FoundCatalogue catalogue;
    Inventory* inventory = nullptr;

    void SetUp() override {
        FoundFixture::SetUp();
        inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
    }
    // Started with the given achievements (LoadProgress reads the store).
    AchievementManager* Manager(std::vector<Achievement> achievements) {
        auto* m = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
        // Filled in before the step, because the manager starts during that step and reads the
        // store for the tiers it finds. Progress meant to be loaded must be saved before this
        // call.
        m->achievements = std::move(achievements);
        Step();
        return m;
    }
    // The outer `progressData` is the list of tiers in achievement `a`; the inner one is the saved
    // record of tier `t`, with its id, value and claimed flag.
    static int Value(const AchievementManager* m, int a, int t) {
        return m->achievements[a].progressData[t].progressData.currentValue;
    }
    // A row showing achievement `index`, with its texts.
    static AchievementEntryUI* Row(int index) {
        auto* go = engine::GameObject::Create("Row");
        auto* row = go->AddComponent<AchievementEntryUI>();
        row->progressCount = go->AddComponent<engine::Text>();
        row->infoText = engine::GameObject::Create("Info")->AddComponent<engine::Text>();
        // A position in the manager's list, not a tier's id.
        row->achiementIndex = index;
        return row;
    }
};

TEST_F(AchievementTest, ALowerTierIsClaimedFirstAndTheRowMovesOnToTheNext) {
    AchievementManager* m =
        Manager({Achievement(AchievementEvent::DEFEAT_ROCK_ENEMY, {Tier(160, 10, 5), Tier(161, 50, 9)})});
    // Twelve defeats pass the first target of 10 but not the second of 50.
    for (int i = 0; i < 12; ++i) AchievementManager::EnemyTypeDefeated(WeaknessTriangle::Element::ROCK);
    AchievementEntryUI* row = Row(0);
    row->UpdateDisplay();
    EXPECT_EQ(row->progressCount->text(), "12/10") << "an earlier tier shows its count past the target";
    EXPECT_EQ(row->infoText->text(), "Beat 12/10");
    EXPECT_EQ(row->status, QuestEntryUI::EntryStatus::CLAIMABLE);
    // Each event counts towards both tiers at once, so after the claim the row can go straight on
    // to 12/50.
    EXPECT_EQ(Value(m, 0, 1), 12);
    EXPECT_EQ(AchievementManager::claimableCount, 1);

    row->ClaimButtonClick();
    EXPECT_EQ(row->progressCount->text(), "12/50");
    EXPECT_EQ(row->status, QuestEntryUI::EntryStatus::INPROGRESS);
    EXPECT_EQ(inventory->gemsX, 5);
    EXPECT_EQ(AchievementManager::claimableCount, 0);
    // The claim is in the store at once, with the count as it stood.
    EXPECT_EQ(DataManager::LoadAchievementProgress(160), (AchievementProgressData{160, 12, true}));
    // The row now shows the unfinished second tier, so another press pays nothing.
    row->ClaimButtonClick();
    EXPECT_EQ(inventory->gemsX, 5) << "nothing left to claim";
}

TEST_F(AchievementTest, TwoClaimableTiersOnePressClaimsTheLowerOne) {
    AchievementManager* m =
        Manager({Achievement(AchievementEvent::COMPLETE_DQ, {Tier(240, 2, 5), Tier(241, 4, 9)})});
    // With false the amount is added to the count; true would replace it. 4 reaches both targets,
    // 2 and 4, so two tiers wait to be claimed.
    AchievementManager::RegisterEvent(AchievementEvent::COMPLETE_DQ, 4, false);
    EXPECT_EQ(AchievementManager::claimableCount, 2);
    // The argument picks the achievement, and the tier follows from what is still unclaimed: the
    // lowest complete one.
    EXPECT_TRUE(m->ClaimNext(0));
    EXPECT_EQ(AchievementManager::claimableCount, 1);
    EXPECT_TRUE(m->achievements[0].progressData[0].progressData.isClaimed);
    EXPECT_FALSE(m->achievements[0].progressData[1].progressData.isClaimed);
    // The lower tier's 5 gems alone, not 5 + 9.
    EXPECT_EQ(inventory->gemsX, 5);
}

TEST_F(AchievementTest, StartUpReadsTiersUpToTheFirstUnfinishedOne) {
    // Saved before the manager exists, since it reads the store as it starts.
    DataManager::SaveAchievementProgress(160, 8, false);
    DataManager::SaveAchievementProgress(161, 30, false);  // never read while tier 1 is unfinished
    DataManager::SaveAchievementProgress(170, 10, false);
    AchievementManager* m =
        Manager({Achievement(AchievementEvent::DEFEAT_ROCK_ENEMY, {Tier(160, 10), Tier(161, 50)}),
                 Achievement(AchievementEvent::DEFEAT_SCISSORS_ENEMY, {Tier(170, 10), Tier(171, 50)})});
    EXPECT_EQ(Value(m, 0, 0), 8);
    // Takes the 8 of the unfinished tier before it, not the 30 saved under its own id.
    EXPECT_EQ(Value(m, 0, 1), 8);
    EXPECT_EQ(Value(m, 1, 0), 10);
    // Tier 170 is complete at 10 of 10, so tier 171 is looked up for itself; nothing was saved for
    // it, which gives 0 and not 10.
    EXPECT_EQ(Value(m, 1, 1), 0) << "read: the tier before it is complete";
    // Tier 170 is the one that counts: 8 of 10 is not complete.
    EXPECT_EQ(AchievementManager::claimableCount, 1) << "the complete, unclaimed tier counts at start";
}

TEST_F(AchievementTest, ASetValueReplacesAndTheBadgeCountFollowsItDown) {
    AchievementManager* m =
        Manager({Achievement(AchievementEvent::REACH_LEVEL_MAYOR, {Tier(290, 6), Tier(291, 10)})});
    AchievementManager::LevelUp(Character::CharacterName::MAYOR, 5);
    // A level replaces the one before it: 5 and then 7 gives 7, not 12. That completes the tier at
    // 6 but not the one at 10.
    AchievementManager::LevelUp(Character::CharacterName::MAYOR, 7);
    EXPECT_EQ(Value(m, 0, 0), 7);
    EXPECT_EQ(AchievementManager::claimableCount, 1);
    // Sets the value back from 7 to 3, below the first target, so the tier that was waiting to be
    // claimed drops out of the count.
    AchievementManager::RegisterEvent(AchievementEvent::REACH_LEVEL_MAYOR, 3, true);
    EXPECT_EQ(AchievementManager::claimableCount, 0) << "no badge for a tier no longer complete";
    AchievementManager::LevelUp(Character::CharacterName::GIRLY, 40);
    AchievementManager::CharacterUnlock(Character::CharacterName::TAVRIN);
    // Neither of the two calls above touches Mayor's value.
    EXPECT_EQ(Value(m, 0, 0), 3) << "klonders without achievements report nothing";
}

TEST_F(AchievementTest, CountsStopAtTheLargestInt) {
    AchievementManager* m = Manager({Achievement(AchievementEvent::EARN_GOLD, {Tier(250, 100)})});
    AchievementManager::EarnGold(INT_MAX - 5, false);
    // Just 5 more fit below INT_MAX, so a plain sum would overflow; the count stops at the limit,
    // and the store gets the same value.
    AchievementManager::EarnGold(100, false);
    EXPECT_EQ(Value(m, 0, 0), INT_MAX);
    EXPECT_EQ(DataManager::LoadAchievementProgress(250).currentValue, INT_MAX);
}

TEST_F(AchievementTest, TheListReadsClaimableInProgressUntouchedDone) {
    // Writes the record of a single tier with target 10 by hand, so no manager or store is needed:
    // 10 or more is complete, 0 is untouched.
    auto make = [](int id, int value, bool claimed) {
        Achievement a(AchievementEvent::COMPLETE_DQ, {Tier(id, 10)});
        a.progressData[0].progressData = {id, value, claimed};
        return a;
    };
    // Each id equals its position, so the numbers in the expected orders can be read as either.
    const std::vector<Achievement> list = {make(0, 10, true),  make(1, 0, false), make(2, 3, false),
                                           make(3, 10, false), make(4, 0, false), make(5, 12, false),
                                           make(6, 5, false)};
    // Claimable 3 and 5, in progress 2 and 6, untouched 1 and 4, then the claimed 0. Within a
    // group the list's own order is kept.
    EXPECT_EQ(AchievementMenu::Arrangement(list, true, true), (std::vector<int>{3, 5, 2, 6, 1, 4, 0}));
    // Without the first flag the unclaimed ones are no longer grouped and keep their order from 1
    // to 6, but the claimed 0 still goes last.
    EXPECT_EQ(AchievementMenu::Arrangement(list, false, true), (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(AchievementTest, TheRateActionOpensTheStorePageStoresRateAndCounts) {
    // The links go into the main registry, because the button's action is called by name and is
    // not handed a registry.
    engine::DataRegistry& data = engine::DataRegistry::Main();
    RatingLinks::Register(data);
    ASSERT_TRUE(data.LoadFromTexts({{"links.json", R"({"storePage": "https://store.example/k",
        "supportEmail": "a@b.example", "socialPage": "https://social.example/k",
        "forumPage": "https://forum.example/k"})"}})
                    .Empty());
    // A target of 1, so a single press of the button completes it.
    AchievementData rate = Tier(440, 1);
    rate.option = AchievementData::Option::ACTION_BUTTON;
    rate.actionButtonFunction = "ActionRedirectRateStore";
    AchievementManager* m = Manager({Achievement(AchievementEvent::RATE_STORE, {rate})});
    AchievementEntryUI* row = Row(0);
    row->UpdateDisplay();
    // Unfinished like an INPROGRESS tier, but its option gives it a button to press instead.
    EXPECT_EQ(row->status, QuestEntryUI::EntryStatus::ACTIONABLE);
    row->ActionButtonOnclick();
    EXPECT_EQ(platform::Platform::Device().OpenedUrls().back(), "https://store.example/k");
    // The press leaves a mark in the store besides raising the count.
    EXPECT_EQ(Store().GetInt("rate"), 1);
    EXPECT_EQ(Value(m, 0, 0), 1);
    // A name from the data runs nothing unless it is one of the known actions; any other returns
    // false.
    EXPECT_FALSE(AchievementManager::CallActionButtonFunction("DeleteAllData")) << "only the three actions";
}

TEST_F(AchievementTest, TheDesignFileLoadsAndRefusesAnUnknownActionOrAPlainLink) {
    engine::DataRegistry registry;
    ASSERT_TRUE(progression_test::LoadProgression(registry).Empty());
    const AchievementSetup* setup = AchievementSetup::Find(registry);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->achievements.size(), 45u) << "every event";

    auto files = DesignDataFiles();
    // A reference into the map, so the edit below changes the copy of the files that is loaded
    // next.
    std::string& text = files["progression/achievements.json"];
    // 16 is the length of "ActionRedirectFB", so the whole name is swapped for an unknown one and
    // the JSON around it stays valid.
    text.replace(text.find("ActionRedirectFB"), 16, "DeleteAllData");
    engine::DataRegistry broken;
    engine::DataErrors errors = progression_test::LoadProgression(broken, files);
    // The error must name the field at fault, not merely report that loading failed.
    EXPECT_NE(errors.Message().find("actionButtonFunction"), std::string::npos) << errors.Message();

    // A fresh registry, so the errors read below come from the links alone.
    engine::DataRegistry links;
    RatingLinks::Register(links);
    // `socialPage` is the one link with http instead of https, and the message has to point to it.
    engine::DataErrors linkErrors = links.LoadFromTexts({{"links.json", R"({"storePage": "https://s.example",
        "supportEmail": "a@b.example", "socialPage": "http://social.example", "forumPage": "https://f.example"})"}});
    EXPECT_NE(linkErrors.Message().find("socialPage"), std::string::npos) << linkErrors.Message();
}

}  // namespace

/*
 * Checks the rules for unlocking, levelling and capping up a klonder, and what the roster reads
 * back from the save. An upgrade goes through three calls in order: a check that can explain a
 * refusal in a toast, a consume step that takes the cost, and the change itself, whose result is
 * then read from the stored record. The fixture's inventory, toast label and list of analytics
 * names are the shared state the tests inspect. The later tests turn to the roster as a whole: the
 * hub badge, stored indexes that no longer fit, and who is free for dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "hub/OverworldMenu.h"
#include "hub/StageInfo.h"
#include "progression/AchievementManager.h"
#include "services/Analytics.h"
#include "support/FoundFixture.h"
#include "ui/overlays/Notif.h"

namespace {

// The same value at every level.
StatsGrowthCurve Flat(int value) {
    StatsGrowthCurve c;
    c.maxLevel = 120;
    c.firstLevelValue = c.lastLevelValue = value;
    return c;
}

// A roster of one klonder over the small catalogue, with flat costs: a level-up takes 5 tokens and
// 100 coins, a cap-up 3 orbs and 50 gems. The toast's text is read back from its label.
class KlonderTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        inventory = engine::GameObject::Create("Inventory")->AddComponent<Inventory>();
        inventory->itemsList = catalogue.List();
        roster = engine::GameObject::Create("Character Manager")->AddComponent<CharacterManager>();
        roster->costCurves = {Flat(100), Flat(50), Flat(5), Flat(3)};
        // The id is 1 although the klonder sits at roster index 0, so a mix-up of id and index
        // would show in the stored records.
        klonder.data = {1, "MAYOR", false, 1, 10};
        klonder.characterName = Character::CharacterName::MAYOR;
        klonder.tansan = catalogue.token;
        klonder.orb = catalogue.orb;
        roster->characters = {&klonder};
        achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
        // The tests read these by position: index 0 is the unlock achievement, index 1 the level
        // one.
        achievements->achievements = {
            AchievementManager::Achievement(AchievementEvent::UNLOCK_MAYOR, {{.id = 18, .count = 1000000}}),
            AchievementManager::Achievement(AchievementEvent::REACH_LEVEL_MAYOR,
                                            {{.id = 29, .count = 1000000}})};
        auto* toast = engine::GameObject::Create("Notif");
        toastText = toast->AddComponent<engine::Text>();
        toast->AddComponent<Notif>()->notifText = toastText;
        // Keeps only names that begin with "character_", so other events cannot upset the exact
        // comparisons of the reports.
        Analytics::SetSink([this](const std::string& name, const std::vector<AnalyticsParameter>&) {
            if (name.rfind("character_", 0) == 0) reports.push_back(name);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed; a later event would otherwise write into a dead object.
        Analytics::SetSink({});
        FoundFixture::TearDown();
    }

    // Moves the count to exactly this number by adding the difference, which may be negative: from
    // 100 down to 4 it adds -96.
    void Hold(InventoryItem* item, int count) {
        inventory->AddItem(item, count - inventory->GetItemCount(item), false, false);
    }
    // Unlocked at that level and cap, holding enough of everything.
    void Ready(int level, int cap) {
        // These lines change only the record in memory; the tests see it in the store after
        // LevelUp or CapUp has run.
        klonder.data.unlocked = true;
        klonder.data.currentLevel = level;
        klonder.data.currentLevelCap = cap;
        Hold(catalogue.token, 100);
        Hold(catalogue.orb, 100);
        Hold(catalogue.coins, 10000);
        Hold(catalogue.gems, 10000);
    }
    std::string Toast() const { return toastText->text(); }
    // Looks the record up by the klonder's id, not by its place in the roster.
    CharacterData Stored() const { return DataManager::GetCharacterData(klonder.data.id); }

    FoundCatalogue catalogue;
    Inventory* inventory = nullptr;
    CharacterManager* roster = nullptr;
    CharacterSelectData klonder;
    AchievementManager* achievements = nullptr;
    engine::Text* toastText = nullptr;
    std::vector<std::string> reports;
};

}  // namespace

TEST_F(KlonderTest, AFreshSaveUnlocksOnlyTheAlwaysUnlockedKlondersAndStoresThemOnce) {
    CharacterSelectData starter;
    // Level and cap start at 0 so that the 1 and 10 expected below must come from the unlock.
    starter.data = {0, "TAVRIN", false, 0, 0};
    starter.alwaysUnlocked = true;
    roster->characters = {&starter, &klonder};
    Step();  // the roster loads

    // The locked klonder has no record of its own in the store: reading its id gives the default
    // one.
    EXPECT_EQ(Stored(), (CharacterData{}));
    EXPECT_FALSE(klonder.data.unlocked);
    EXPECT_EQ(klonder.data.currentLevelCap, 10);
    EXPECT_EQ(DataManager::GetCharacterData(0), (CharacterData{0, "TAVRIN", true, 1, 10}));
    EXPECT_EQ(reports, std::vector<std::string>{"character_unlock"});
    EXPECT_EQ(roster->GetHighestCharacterLevel(), 1);

    // The next start reads the stored record and does not unlock again.
    starter.data.currentLevel = 7;
    DataManager::SaveCharacterData(0, starter.data);
    roster->LoadCharactersData();
    // A second unlock would have put the level back to 1 and added another report.
    EXPECT_EQ(starter.data.currentLevel, 7);
    EXPECT_EQ(reports.size(), 1u);

    // The data wipe reloads the roster: the starter is unlocked afresh, the other locked again.
    klonder.data = {1, "MAYOR", true, 30, 40};
    // The wipe empties the store, and the reload then brings the objects in memory into line with
    // it; level 30 and cap 40 must not survive.
    DataManager::DeleteAllData();
    SavedStateReload::ReloadAll();
    EXPECT_EQ(starter.data, (CharacterData{0, "TAVRIN", true, 1, 10}));
    EXPECT_EQ(klonder.data, (CharacterData{1, "MAYOR", false, 1, 10}));
}

TEST_F(KlonderTest, UnlockSpendsTheGoldAndKeepsTheTokens) {
    klonder.unlockTansansRequirement = 30;
    klonder.unlockCoinsRequirement = 500;
    Hold(catalogue.token, 30);
    Hold(catalogue.coins, 500);

    ASSERT_TRUE(klonder.CanUnlock(true));
    // The holdings equal the requirements exactly, 30 tokens and 500 coins, so the limits are
    // inclusive.
    ASSERT_TRUE(klonder.ConsumeUnlockCost());
    klonder.Unlock();
    EXPECT_EQ(inventory->coinsX, 0);
    EXPECT_EQ(inventory->GetItemCount(catalogue.token), 30);
    EXPECT_EQ(Stored(), (CharacterData{1, "MAYOR", true, 1, 10}));
    EXPECT_EQ(achievements->achievements[0].progressData[0].progressData.currentValue, 1) << "UNLOCK_MAYOR";
    // The gold is now 0, yet no shortage is reported: being unlocked already ends the check before
    // the costs are looked at.
    EXPECT_FALSE(klonder.CanUnlock(true)) << "once unlocked";
    EXPECT_EQ(Toast(), "");
}

TEST_F(KlonderTest, EachCheckShowsItsFirstShortfallOnlyWhenAsked) {
    StageInfo gate;
    gate.chapterNumber = 2;
    gate.stageNumber = 3;
    klonder.requiredStage = &gate;
    klonder.unlockTansansRequirement = 30;
    klonder.unlockCoinsRequirement = 500;

    struct Case {
        const char* what;
        int tokens, coins;
        const char* toast;
    };
    // The gate stage is uncleared in all three rows, so the toasts also fix the order of the
    // checks: tokens, then gold, then the stage.
    for (const Case& c : {Case{"too few tokens", 29, 500, "Not enough caps"},
                          Case{"too little gold", 30, 499, "Not enough gold"},
                          Case{"gate stage not cleared", 30, 500, "Clear Stage 2-3"}}) {
        SCOPED_TRACE(c.what);
        Hold(catalogue.token, c.tokens);
        Hold(catalogue.coins, c.coins);
        // The label keeps the previous row's words, which would spoil the check that the silent
        // call shows nothing.
        toastText->SetText("");
        EXPECT_FALSE(klonder.CanUnlock(false));
        EXPECT_EQ(Toast(), "");
        EXPECT_FALSE(klonder.HasNotif());
        EXPECT_FALSE(klonder.CanUnlock(true));
        EXPECT_EQ(Toast(), c.toast);
    }
    // Clearing the easy level is enough to open the gate; the last row's 30 tokens and 500 coins
    // are still held.
    gate.easyLevel.completed = true;
    EXPECT_TRUE(klonder.HasNotif());
}

TEST_F(KlonderTest, LevelUpSpendsTokensAndGoldAndStopsSilentlyAtTheCap) {
    // One level below the cap, so a single level-up lands exactly on it.
    Ready(9, 10);
    ASSERT_TRUE(klonder.CanLevelUp(true));
    ASSERT_TRUE(klonder.ConsumeLevelUpCost());
    klonder.LevelUp();
    EXPECT_EQ(inventory->GetItemCount(catalogue.token), 95);
    EXPECT_EQ(inventory->coinsX, 9900);
    EXPECT_EQ(Stored().currentLevel, 10);
    EXPECT_EQ(reports.back(), "character_level_up");
    // Progress takes the level reached and does not count the level-ups: one level-up from 9 gives
    // 10, not 1.
    EXPECT_EQ(achievements->achievements[1].progressData[0].progressData.currentValue, 10)
        << "REACH_LEVEL_MAYOR: the level";

    EXPECT_FALSE(klonder.CanLevelUp(true)) << "level 10 of cap 10";
    EXPECT_EQ(Toast(), "");
    // 4 tokens against a price of 5, with ample gold: the consume step must refuse as a whole and
    // not take the gold alone.
    Hold(catalogue.token, 4);
    EXPECT_FALSE(klonder.ConsumeLevelUpCost());
    EXPECT_EQ(inventory->coinsX, 9900) << "nothing spent";
}

TEST_F(KlonderTest, CapUpShowsOrbsBeforeGemsAndNeverPassesTheRostersCap) {
    struct Case {
        const char* what;
        int cap, orbs, gems;
        bool allowed;
        const char* toast;
    };
    // The first row holds enough of everything, so only the cap stops it; the second is short of
    // both currencies and must name the orbs. In the last, 115 + 5 lands exactly on the roster's
    // cap of 120.
    for (const Case& c : {Case{"at the roster's cap", 120, 100, 100, false, "Level cap reached"},
                          Case{"orbs and gems short", 40, 2, 49, false, "Not enough orbs"},
                          Case{"gems short", 40, 3, 49, false, "Not enough gems"},
                          Case{"enough of both", 115, 3, 50, true, ""}}) {
        SCOPED_TRACE(c.what);
        // Has to come before the two Hold calls, since it refills orbs and gems to large amounts.
        Ready(1, c.cap);
        Hold(catalogue.orb, c.orbs);
        Hold(catalogue.gems, c.gems);
        toastText->SetText("");
        EXPECT_EQ(klonder.CanCapUp(true), c.allowed);
        EXPECT_EQ(Toast(), c.toast);
    }
    // Works on what the last row left behind, cap 115 with 3 orbs and 50 gems, so that row has to
    // stay last.
    ASSERT_TRUE(klonder.ConsumeCapUpCost());
    klonder.CapUp();
    EXPECT_EQ(Stored().currentLevelCap, 120);
    EXPECT_EQ(inventory->GetItemCount(catalogue.orb), 0);
    EXPECT_EQ(inventory->gemsX, 0);
    // Nothing is left to pay with, but the toast names the cap, because the cap is checked before
    // the costs.
    EXPECT_FALSE(klonder.CanCapUp(true));
    EXPECT_EQ(Toast(), "Level cap reached");

    // Five at a time, clamped at the roster's cap.
    Ready(1, 118);
    // 118 + 5 would be 123. CapUp does the clamping itself, and it is called here without a check
    // or a payment.
    klonder.CapUp();
    EXPECT_EQ(Stored().currentLevelCap, 120);
}

TEST_F(KlonderTest, TheHubBadgeFollowsTheUpgradesAndTheInventory) {
    auto* hub = engine::GameObject::Create("Overworld Menu")->AddComponent<OverworldMenu>();
    hub->klonderButtonNotif = engine::GameObject::Create("Klonder Dot");
    Ready(1, 10);
    inventory->AddCoins(1, false);  // every inventory change asks the roster
    EXPECT_TRUE(hub->klonderButtonNotif->activeSelf());
    // Without tokens and orbs neither upgrade can be paid for, however many coins and gems remain,
    // so the badge has to go out.
    Hold(catalogue.token, 0);
    Hold(catalogue.orb, 0);
    inventory->AddCoins(0, false);
    EXPECT_FALSE(hub->klonderButtonNotif->activeSelf());
}

TEST_F(KlonderTest, StoredRosterIndexesOutsideTheRosterReadAsTheDefaultWithALogLine) {
    CharacterSelectData second;
    roster->characters = {&klonder, &second};
    DataManager::SaveGlobalCharacterLoadout(1);
    EXPECT_EQ(roster->GetGlobalCharacterLoadOut(), 1);
    EXPECT_FALSE(engine::Log::Contains("outside the roster"));

    // One past the end of a roster of two, one below the start, and one far outside; all read as
    // index 0.
    for (int stored : {2, -1, 1000}) {
        SCOPED_TRACE(stored);
        // Emptied on each pass, so the line found must come from this stored value.
        engine::Log::ClearEntries();
        DataManager::SaveGlobalCharacterLoadout(stored);
        EXPECT_EQ(roster->GetGlobalCharacterLoadOut(), 0);
        EXPECT_TRUE(
            engine::Log::Contains("\"STAGEGLOBAL_CHARACTER\" holds roster index " + std::to_string(stored)));
    }
    engine::Log::ClearEntries();
    // -1 is a legal entry for a team slot and passes without a log line, while 5 and -3 are turned
    // into -1 with a warning each.
    DataManager::SaveTeamCharacterIndexes({-1, 1, 5, -3});
    EXPECT_EQ(roster->GetTeamCharacterIndexes(), (std::vector<int>{-1, 1, -1, -1}));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 2);  // one line for each
    EXPECT_EQ(roster->GetCharacter(5), nullptr);
}

TEST_F(KlonderTest, DispatchListsTheUnlockedKlondersThatAreNotAway) {
    CharacterSelectData away, locked, free;
    // The one called locked is left out here and depends on a new record being locked by default.
    away.data.unlocked = free.data.unlocked = klonder.data.unlocked = true;
    roster->characters = {&klonder, &away, &locked, &free};
    ChapterInfo first, second;
    engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>()->storyChapters = {&first,
                                                                                                    &second};
    DataManager::SaveDispatchInfo({0, 1, 1, false});  // roster index 1 on chapter 2's mission
    // The result keeps the roster's order; one klonder drops out for the running mission, the
    // other for being locked.
    EXPECT_EQ(roster->GetCharacterListForDispatch(), (std::vector<CharacterSelectData*>{&klonder, &free}));
}

// The campaign's design records: good ones become the chapter manager's chapters; broken ones
// are refused naming the file, the record and the field.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "economy/ItemCatalogue.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "hub/Campaign.h"
#include "hub/ChapterManager.h"
#include "hub/FeatureGate.h"

namespace {

// Item 20 is the reward Stage() uses unless told otherwise, and item 0 is the one the advert chain
// test pays. An id outside this list, such as 999, is how a test makes an unknown item.
constexpr const char* kItems = R"({ "energyItem": 2, "items": [
  { "id": 0, "name": "Gems", "currencyType": "GEM" }, { "id": 1, "name": "Coins", "currencyType": "COIN" },
  { "id": 2, "name": "Energy", "currencyType": "SCRIPTED", "scriptIndex": 0 },
  { "id": 20, "name": "Tavrin Orb", "currencyType": "ORB" } ] })";
// The only scene names a stage record may use here; "Nowhere" is refused because it is not among
// them.
constexpr const char* kScenes =
    R"({ "scenes": [ { "id": "Stage 1-1" }, { "id": "Stage 1-2" }, { "id": "Stage E-1" } ] })";

// Builds one stage record as JSON. `extra` is pasted in straight after the stage number, so it
// must begin with a comma. The under 3 minutes star is left out of `starGems`, which lets a test
// check that a missing value reads as 0. The hard level has no reward and keeps its scene whatever
// `scene` says.
std::string Stage(const std::string& id, int chapter, int stage, const std::string& extra = "",
                  const std::string& scene = "Stage 1-1", int item = 20) {
    return R"({ "id": ")" + id + R"(", "chapterNumber": )" + std::to_string(chapter) +
           R"(, "stageNumber": )" + std::to_string(stage) + extra +
           R"(, "easyLevel": { "level": 1, "stageSceneName": ")" + scene + R"(", "reward": { "item": )" +
           std::to_string(item) +
           R"(, "amount": 1 }, "starGems": { "starStageComplete": 10, "starNoDeath": 5 } },
             "hardLevel": { "level": 6, "stageSceneName": "Stage 1-1" } })";
}
// Stage e11 has the same chapter and stage numbers as s11. Only `isEvent` tells them apart, so
// event stages are numbered separately from story stages.
const std::string kGoodStages = "[" + Stage("s11", 1, 1, R"(, "autolootTypes": ["TANSAN", "ORB"])") + "," +
                                Stage("s12", 1, 2, "", "Stage 1-2") + "," +
                                Stage("e11", 1, 1, R"(, "isEvent": true)", "Stage E-1") + "]";
// Both chapters carry number 1 for the same reason: one is a story chapter and the other an event.
// The two gates name story stages, as they must.
const std::string kGoodChapters =
    R"({ "hardModeRequiredStage": "s12", "eventRequiredStage": "s11", "chapters": [
  { "id": "c1", "chapterNumber": 1, "stages": ["s11", "s12"] },
  { "id": "ev", "chapterNumber": 1, "isEvent": true, "remoteKey": "e01_stages", "stages": ["e11"] } ] })";

class CampaignData : public ::testing::Test {
protected:
    // Returns the errors instead of asserting on them, so the same steps serve the good records
    // and the broken ones. It registers the types on the fixture's registry, and each test calls
    // it once.
    engine::DataErrors Load(const std::string& stages, const std::string& chapters) {
        ItemCatalogue::Register(registry);
        Campaign::RegisterStages(registry);
        Campaign::RegisterChapters(registry);
        // A scene record is reduced to its id, which is enough to check the scene names used by
        // the stages.
        registry.RegisterType<std::string>(Campaign::kStageSceneType, "scenes.json", "scenes",
                                           [](engine::DataReader& r) { return r.RecordId(); });
        return registry.LoadFromTexts({{"items.json", kItems},
                                       {"scenes.json", kScenes},
                                       {"stages.json", R"({ "stages": )" + stages + "}"},
                                       {"chapters.json", chapters}});
    }
    // The good records into `items` and `campaign`.
    bool TakeGood() {
        // The items are taken before the campaign, because the stage rewards point at the item
        // objects held in `items`. If the load reports an error or the items cannot be taken, the
        // campaign is left empty and the caller's assertion stops the test.
        if (!Load(kGoodStages, kGoodChapters).Empty() || !items.Take(registry)) return false;
        campaign.Take(registry, items);
        return true;
    }
    // Members are destroyed in reverse order, so the campaign goes before the items its rewards
    // point at.
    engine::DataRegistry registry;
    ItemCatalogue items;
    Campaign campaign;
};

TEST_F(CampaignData, GoodRecordsBecomeTheChapterManagersChapters) {
    ASSERT_TRUE(TakeGood());
    ChapterManager manager;
    campaign.Fill(manager);

    ASSERT_EQ(manager.storyChapters.size(), 1u);
    ASSERT_EQ(manager._eventChapters.size(), 1u);
    // The event chapter has to be created as the derived type, not only flagged as an event.
    EXPECT_NE(dynamic_cast<EventChapterInfo*>(manager._eventChapters[0]), nullptr);
    EXPECT_EQ(manager._eventChapters[0]->remoteKey, "e01_stages");
    // Compares addresses, not contents: the chapter must list the same stage objects that
    // FindStage returns, so that a star set through one is seen through the other.
    EXPECT_EQ(manager.storyChapters[0]->stages,
              (std::vector<StageInfo*>{campaign.FindStage("s11"), campaign.FindStage("s12")}));
    EXPECT_EQ(manager.hardModeRequiredStage, campaign.FindStage("s12"));
    const StageInfo& s11 = *campaign.FindStage("s11");
    ASSERT_TRUE(s11.easyLevel.reward);
    EXPECT_EQ(s11.easyLevel.reward->inventoryItem, items.Find(20));
    EXPECT_EQ(s11.easyLevel.completionData.starStageComplete.gemReward, 10);
    // The record does not give this star a value, so it reads as 0.
    EXPECT_EQ(s11.easyLevel.completionData.starUnder3mins.gemReward, 0);
    EXPECT_EQ(s11.autolootTypes.size(), 2u);
}

TEST_F(CampaignData, ARunsStateGoesWithResetRunStateAndTheObjectsStay) {
    ASSERT_TRUE(TakeGood());
    StageInfo* s11 = campaign.FindStage("s11");
    ChapterInfo* c1 = campaign.chapters[0].get();
    // Kept to compare with the pair found after the reset.
    const ItemAmountPair::Ptr designReward = s11->easyLevel.reward;

    // What a run writes: stars and flags, the quick-loot item, a reward pair it changed.
    s11->easyLevel.completionData.InitData({1, 1, 1});
    s11->unlocked = s11->easyLevel.completed = s11->hardLevel.isUnlocked = true;
    s11->autoLootReward = ItemAmountPair::Make(items.Find(20), 1);
    // Changes the pair in place, so `designReward` now points at an amount of 99 too. Putting the
    // old pointer back would not restore the design value of 1; the reset has to build a new pair.
    s11->easyLevel.reward->amount = 99;
    c1->unlocked = true;
    c1->currentStars = 3;
    campaign.ResetRunState();

    // Chapters and the chapter manager hold plain pointers to these objects, so the reset must
    // clear them where they stand. Replacing them would leave those pointers dangling.
    ASSERT_EQ(campaign.FindStage("s11"), s11);
    ASSERT_EQ(campaign.chapters[0].get(), c1);
    EXPECT_EQ(c1->stages, (std::vector<StageInfo*>{s11, campaign.FindStage("s12")}));
    EXPECT_EQ(s11->easyLevel.completionData.CountStar(), 0);
    EXPECT_EQ(s11->easyLevel.completionData.starStageComplete.gemReward, 10) << "design values come back";
    EXPECT_FALSE(s11->unlocked || s11->easyLevel.completed || s11->hardLevel.isUnlocked);
    EXPECT_EQ(s11->autoLootReward, nullptr);
    ASSERT_TRUE(s11->easyLevel.reward);
    EXPECT_NE(s11->easyLevel.reward, designReward) << "a fresh pair, not the changed one";
    EXPECT_EQ(s11->easyLevel.reward->amount, 1);
    EXPECT_FALSE(c1->unlocked);
    EXPECT_EQ(c1->currentStars, 0);
    // The reset must keep the derived type as well: an event chapter overwritten with a plain one
    // would fail this cast.
    EXPECT_NE(dynamic_cast<EventChapterInfo*>(campaign.chapters[1].get()), nullptr);
    EXPECT_TRUE(campaign.chapters[1]->isEvent);
}

// One set of bad records, with the part of an error message that must appear for it.
struct BrokenCase {
    const char* name;
    std::string stages, chapters;
    const char* line;  // what one error names
};
// GoogleTest finds this by its name and parameter type and uses it to print the case, so a failure
// shows a readable name instead of raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class CampaignDataBroken : public CampaignData, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(CampaignDataBroken, IsRefusedNamingFileRecordAndField) {
    const BrokenCase& c = GetParam();
    const engine::DataErrors errors = Load(c.stages, c.chapters);
    bool found = false;
    // Looks for the text anywhere in any of the errors. One bad record may cause several errors,
    // and the others do not make the case fail.
    for (const auto& e : errors.All()) found = found || e.ToString().find(c.line) != std::string::npos;
    EXPECT_TRUE(found) << "expected an error with: " << c.line;
}

// Lists s11 alone and uses it for both gates. Any further stage given beside it therefore belongs
// to no chapter, which is what the StageInNoChapter case needs.
const std::string kOneChapter =
    R"({ "hardModeRequiredStage": "s11", "eventRequiredStage": "s11", "chapters": [
  { "id": "c1", "chapterNumber": 1, "stages": ["s11"] } ] })";

// Each case breaks one rule and keeps the rest of its records good, so the expected error has one
// cause. In StageOutOfOrder, for example, the chapter lists s12 first; place 0 of chapter 1 must
// hold stage 1-1, but s12 is 1-2. No name generator is given, so the tests are numbered from 0 in
// this order, and a new case put in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CampaignDataBroken,
    ::testing::Values(
        BrokenCase{"UnknownScene", "[" + Stage("s11", 1, 1, "", "Nowhere") + "]", kOneChapter,
                   "stages.json: record \"s11\", field \"easyLevel.stageSceneName\": names the unknown stage "
                   "scene \"Nowhere\""},
        BrokenCase{
            "UnknownItem", "[" + Stage("s11", 1, 1, "", "Stage 1-1", 999) + "]", kOneChapter,
            "stages.json: record \"s11\", field \"easyLevel.reward.item\": refers to the unknown item"},
        BrokenCase{"NoHardRecord",
                   R"([{ "id": "s11", "chapterNumber": 1, "stageNumber": 1,
                         "easyLevel": { "stageSceneName": "Stage 1-1" } }])",
                   kOneChapter, "stages.json: record \"s11\", field \"hardLevel\""},
        BrokenCase{"StageInNoChapter", "[" + Stage("s11", 1, 1) + "," + Stage("s12", 1, 2) + "]", kOneChapter,
                   "stages.json: record \"s12\", field \"chapterNumber\": no chapter"},
        BrokenCase{"StageOutOfOrder", "[" + Stage("s11", 1, 1) + "," + Stage("s12", 1, 2) + "]",
                   R"({ "hardModeRequiredStage": "s11", "eventRequiredStage": "s11", "chapters": [
                        { "id": "c1", "chapterNumber": 1, "stages": ["s12", "s11"] } ] })",
                   "chapters.json: record \"c1\", field \"stages[0]\": \"s12\" is stage 1-2, expected 1-1"},
        BrokenCase{"StoryChapterMisnumbered", "[" + Stage("s21", 2, 1) + "]",
                   R"({ "hardModeRequiredStage": "s21", "eventRequiredStage": "s21", "chapters": [
                        { "id": "c2", "chapterNumber": 2, "stages": ["s21"] } ] })",
                   "chapters.json: record \"c2\", field \"chapterNumber\": story chapters are numbered"},
        BrokenCase{"EventGate", kGoodStages,
                   R"({ "hardModeRequiredStage": "e11", "eventRequiredStage": "s11", "chapters": [
                        { "id": "c1", "chapterNumber": 1, "stages": ["s11", "s12"] },
                        { "id": "ev", "chapterNumber": 1, "isEvent": true, "stages": ["e11"] } ] })",
                   "field \"hardModeRequiredStage\": \"e11\" is not a story stage"}));

}  // namespace

namespace {

// hub.json's advert chain beside the good campaign: a good one loads; no tier, or a tier short of
// a reward for each of the three adverts, is refused naming the field.
TEST_F(CampaignData, TheAdvertChainNeedsATierAndThreeRewardsATier) {
    const std::string reward = R"({ "item": 0, "amount": 5 })";
    const auto chain = [&](const std::string& tiers) {
        // A new registry for each call, so that the types are registered once on each and no
        // records or errors carry over from one chain to the next.
        engine::DataRegistry hub;
        ItemCatalogue::Register(hub);
        Campaign::RegisterStages(hub);
        HubGatesData::Register(hub);
        hub.RegisterType<std::string>(Campaign::kStageSceneType, "scenes.json", "scenes",
                                      [](engine::DataReader& r) { return r.RecordId(); });
        const engine::DataErrors loaded =
            hub.LoadFromTexts({{"items.json", kItems},
                               {"scenes.json", kScenes},
                               {"stages.json", R"({ "stages": )" + kGoodStages + "}"},
                               {"hub.json", R"({ "advertChain": { "requiredCompleteStage": "s11",
                                  "starBasedRewards": )" +
                                                tiers + "} }"}});
        // All errors are joined into one text, so an empty result means that the records loaded
        // without any error.
        std::string errors;
        for (const auto& e : loaded.All()) errors += e.ToString() + "\n";
        return errors;
    };
    const std::string three = "[" + reward + "," + reward + "," + reward + "]";
    EXPECT_EQ(chain(R"([ { "requiredStars": 0, "rewards": )" + three + " } ]"), "");
    EXPECT_NE(chain("[]").find("starBasedRewards"), std::string::npos);
    // Two rewards where three are needed. The search is case-sensitive, so "rewards" does not
    // match inside "starBasedRewards": the error has to name the tier's own field.
    EXPECT_NE(
        chain(R"([ { "requiredStars": 0, "rewards": [)" + reward + "," + reward + "] } ]").find("rewards"),
        std::string::npos);
}

}  // namespace

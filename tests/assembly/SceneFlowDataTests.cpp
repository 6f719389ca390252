// The stage and klonder records the first scenes are built from: broken ones are refused with a
// line naming the file, the record and the field.
#include <gtest/gtest.h>

#include "assembly/scenes/SceneData.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace {

// Both levels of c1s1 name the same scene, which lets the good case check that the name is listed
// once. Only the tutorial has a reward, and it points at item 1 of kItems.
constexpr const char* kStages = R"({
  "ftuxStage": "tutorial", "firstLevelStage": "c1s1",
  "stages": [
    { "id": "tutorial", "chapterNumber": 0, "stageNumber": 0, "isTutorial": true,
      "easyLevel": { "level": 1, "stageSceneName": "FTUX Stage", "reward": { "item": 1, "amount": 100 } } },
    { "id": "c1s1", "chapterNumber": 1, "stageNumber": 1,
      "easyLevel": { "level": 1, "stageSceneName": "Stage 1-1" }, "hardLevel": { "level": 6, "stageSceneName": "Stage 1-1" } }
  ] })";
// The ids are what the other two texts refer to. Item 10 is a proper token for a klonder, while
// item 20 is an orb and also serves as the wrong kind of item in a broken case.
constexpr const char* kItems = R"({ "energyItem": 2, "items": [
  { "id": 0, "name": "Gems", "currencyType": "GEM" }, { "id": 1, "name": "Coins", "currencyType": "COIN" },
  { "id": 2, "name": "Energy", "currencyType": "SCRIPTED", "scriptIndex": 0 },
  { "id": 10, "name": "Tavrin Token", "kind": "token", "currencyType": "TANSAN", "character": "TAVRIN" },
  { "id": 20, "name": "Tavrin Orb", "currencyType": "ORB" } ] })";
// Has neither a package nor unlockableMoves and still loads with the types from
// SceneData::Register; KlonderRosterData, which uses GameData::RegisterTypes, expects such a
// record to be refused.
constexpr const char* kKlonders = R"({ "startingKlonder": 0,
  "klonders": [ { "id": 0, "characterName": "TAVRIN", "tansan": 10, "orb": 20 } ] })";

class SceneFlowData : public ::testing::Test {
protected:
    // The log is shared by all tests in the process, so it is emptied first; otherwise an error
    // line left by an earlier test could satisfy a broken case.
    void SetUp() override {
        engine::Log::ClearEntries();
        SceneData::Register(registry);
    }
    // The items are always the good ones, so a failure comes from the stages or klonders text. The
    // result is that of Take; the errors themselves are looked up in the log.
    bool Load(const std::string& stages, const std::string& klonders) {
        registry.LoadFromTexts(
            {{"items.json", kItems}, {"stages.json", stages}, {"klonders.json", klonders}});
        return data.Take(registry);
    }
    engine::DataRegistry registry;
    SceneData data;
};

TEST_F(SceneFlowData, GoodRecordsLinkTheTitlesStagesKlonderAndRewards) {
    ASSERT_TRUE(Load(kStages, kKlonders));
    ASSERT_TRUE(data.ftuxStage && data.firstLevelStage && data.startingKlonder);
    EXPECT_TRUE(data.ftuxStage->isTutorial);
    ASSERT_TRUE(data.ftuxStage->easyLevel.reward);
    EXPECT_EQ(data.ftuxStage->easyLevel.reward->inventoryItem, data.items.Find(1));
    EXPECT_EQ(data.startingKlonder->tansan, data.items.Find(10));
    EXPECT_EQ(data.startingKlonder->data.currentLevel, 1);
    // Three levels name a scene, but "Stage 1-1" is used twice and appears once.
    EXPECT_EQ(data.StageSceneNames(), (std::vector<std::string>{"FTUX Stage", "Stage 1-1"}));
}

// One faulty text for one file; the other file keeps its good text, so the expected line can only
// stem from this fault.
struct BrokenCase {
    const char* name;
    bool stages;  // which file the text is
    const char* text;
    const char* line;  // what the error line names
};
// GoogleTest finds this by the argument's namespace, so it must stay beside BrokenCase. A failure
// then prints the case's name instead of raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneFlowDataBroken : public SceneFlowData, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SceneFlowDataBroken, IsRefusedNamingFileRecordAndField) {
    const BrokenCase& c = GetParam();
    // The flag decides which argument the broken text replaces.
    EXPECT_FALSE(c.stages ? Load(c.text, kKlonders) : Load(kStages, c.text));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.line)) << "expected a line with: " << c.line;
    // Both lists are checked although only one file is broken, so the records of the good file
    // must not be kept either.
    EXPECT_TRUE(data.campaign.stages.empty() && data.klonders.empty()) << "a bad file loads nothing";
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores. Expected lines may start in the middle of the
// logged line, as those without a file name do.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFlowDataBroken,
    ::testing::Values(
        BrokenCase{
            "UnknownRewardItem", true,
            R"({"ftuxStage":"t","firstLevelStage":"t","stages":[{"id":"t","chapterNumber":0,"stageNumber":0,
                       "isTutorial":true,"easyLevel":{"stageSceneName":"S","reward":{"item":999,"amount":1}}}]})",
            "stages.json: record \"t\", field \"easyLevel.reward.item\": refers to the unknown item \"999\""},
        BrokenCase{
            "MissingSceneName", true,
            R"({"ftuxStage":"t","firstLevelStage":"t","stages":[{"id":"t","chapterNumber":0,"stageNumber":0,
                       "isTutorial":true,"easyLevel":{"level":1}}]})",
            "record \"t\", field \"easyLevel.stageSceneName\": is missing"},
        BrokenCase{
            "StageNamedLikeTheTitle", true,
            R"({"ftuxStage":"t","firstLevelStage":"t","stages":[{"id":"t","chapterNumber":0,"stageNumber":0,
                       "isTutorial":true,"easyLevel":{"stageSceneName":"Title Screen"}}]})",
            "record \"t\", field \"easyLevel.stageSceneName\": \"Title Screen\" is one of the game's own "
            "scenes"},
        BrokenCase{
            "TutorialNotMarked", true,
            R"({"ftuxStage":"t","firstLevelStage":"t","stages":[{"id":"t","chapterNumber":0,"stageNumber":0,
                       "easyLevel":{"stageSceneName":"S"}}]})",
            "record \"routes\", field \"ftuxStage\": \"t\" is not marked isTutorial"},
        BrokenCase{"UnknownStartingKlonder", false,
                   R"({"startingKlonder":3,"klonders":[{"id":0,"characterName":"TAVRIN"}]})",
                   "field \"startingKlonder\": refers to the unknown klonder \"3\""},
        BrokenCase{"OrbGivenAsTansan", false,
                   R"({"startingKlonder":0,"klonders":[{"id":0,"characterName":"TAVRIN","tansan":20}]})",
                   "klonders.json: record \"0\", field \"tansan\": item 20 has the wrong currency type"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

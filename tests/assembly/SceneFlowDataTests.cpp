// The stage and klonder records the first scenes are built from: broken ones are refused with a
// line naming the file, the record and the field.
#include <gtest/gtest.h>

#include "assembly/scenes/SceneData.h"
#include "engine/util/Log.h"

namespace {

constexpr const char* kStages = R"({
  "ftuxStage": "tutorial", "firstLevelStage": "c1s1",
  "stages": [
    { "id": "tutorial", "chapterNumber": 0, "stageNumber": 0, "isTutorial": true,
      "easyLevel": { "level": 1, "stageSceneName": "FTUX Stage", "reward": { "item": 1, "amount": 100 } } },
    { "id": "c1s1", "chapterNumber": 1, "stageNumber": 1,
      "easyLevel": { "level": 1, "stageSceneName": "Stage 1-1" }, "hardLevel": { "level": 6, "stageSceneName": "Stage 1-1" } }
  ] })";
constexpr const char* kKlonders = R"({ "startingKlonder": 0,
  "klonders": [ { "id": 0, "characterName": "TAVRIN", "tansan": 10, "orb": 20 } ] })";

class SceneFlowData : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearEntries();
        ASSERT_TRUE(data.items.LoadFile(ItemCatalogue::DefaultPath()));
    }
    SceneData data;
};

TEST_F(SceneFlowData, GoodRecordsLinkTheTitlesStagesKlonderAndRewards) {
    ASSERT_TRUE(data.LoadStagesJson(nlohmann::json::parse(kStages), "data/stages.json"));
    ASSERT_TRUE(data.LoadKlondersJson(nlohmann::json::parse(kKlonders), "data/klonders.json"));
    ASSERT_TRUE(data.ftuxStage && data.firstLevelStage && data.startingKlonder);
    EXPECT_TRUE(data.ftuxStage->isTutorial);
    ASSERT_TRUE(data.ftuxStage->easyLevel.reward);
    EXPECT_EQ(data.ftuxStage->easyLevel.reward->inventoryItem, data.items.Find(1));
    EXPECT_EQ(data.startingKlonder->tansan, data.items.Find(10));
    EXPECT_EQ(data.startingKlonder->data.currentLevel, 1);
    EXPECT_EQ(data.StageSceneNames(), (std::vector<std::string>{"FTUX Stage", "Stage 1-1"}));
}

struct BrokenCase {
    const char* name;
    bool stages;  // which file the text is
    const char* text;
    const char* line;  // what the error line names
};
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneFlowDataBroken : public SceneFlowData, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SceneFlowDataBroken, IsRefusedNamingFileRecordAndField) {
    const BrokenCase& c = GetParam();
    const char* file = c.stages ? "data/stages.json" : "data/klonders.json";
    auto json = nlohmann::json::parse(c.text);
    bool ok = c.stages ? data.LoadStagesJson(json, file) : data.LoadKlondersJson(json, file);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.line)) << "expected a line with: " << c.line;
    EXPECT_TRUE(c.stages ? data.stages.empty() : data.klonders.empty()) << "a bad file loads nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFlowDataBroken,
    ::testing::Values(
        BrokenCase{
            "UnknownRewardItem", true,
            R"({"ftuxStage":"t","firstLevelStage":"t","stages":[{"id":"t","chapterNumber":0,"stageNumber":0,
                       "isTutorial":true,"easyLevel":{"stageSceneName":"S","reward":{"item":999,"amount":1}}}]})",
            "data/stages.json: record 'stages[0] t.easyLevel.reward': field 'item': no item has id 999"},
        BrokenCase{
            "MissingSceneName", true,
            R"({"ftuxStage":"t","firstLevelStage":"t","stages":[{"id":"t","chapterNumber":0,"stageNumber":0,
                       "isTutorial":true,"easyLevel":{"level":1}}]})",
            "record 'stages[0] t.easyLevel': field 'stageSceneName': missing"},
        BrokenCase{
            "TutorialNotMarked", true,
            R"({"ftuxStage":"t","firstLevelStage":"t","stages":[{"id":"t","chapterNumber":0,"stageNumber":0,
                       "easyLevel":{"stageSceneName":"S"}}]})",
            "field 'ftuxStage': \"t\" is not marked isTutorial"},
        BrokenCase{"UnknownStartingKlonder", false,
                   R"({"startingKlonder":3,"klonders":[{"id":0,"characterName":"TAVRIN"}]})",
                   "field 'startingKlonder': no klonder has id 3"},
        BrokenCase{"OrbGivenAsTansan", false,
                   R"({"startingKlonder":0,"klonders":[{"id":0,"characterName":"TAVRIN","tansan":20}]})",
                   "record 'klonders[0] TAVRIN': field 'tansan': item 20 has the wrong currency type"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

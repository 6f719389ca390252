/*
 * Loads altered copies of the design data and checks the error text that comes back. The fixture
 * copies the data into a temporary folder, and a test then writes or edits JSON there before
 * loading it. A load goes through a newly built registry and returns its message, which is empty
 * when nothing was refused. Loading with or without the stage records decides whether scenes and
 * records are also matched against one another. Broken inputs sit in tables with one thing wrong
 * per row, so the expected text can be tied to that fault.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "economy/ItemCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/data/DataRegistry.h"
#include "hub/Campaign.h"
#include "stage/ArenaScene.h"
#include "stage/StageSceneData.h"

namespace fs = std::filesystem;

namespace {

// The shipped design data with one more stage scene file beside the real ones.
class StageSceneDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "klonders-stages-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string's own buffer, so the real folder
        // name exists only after this call and dir has to be set from it afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The target folder already exists, so the contents of the source land directly in it and
        // the scenes are found under dir / "stages".
        fs::copy(engine::DataRegistry::DesignDataDir(), dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The text passed in becomes the content of the "areas" array. Around it stay one section, a
    // player start at (0, 0) and a 10 by 10 camera area. A second call overwrites the first file.
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a load reads it.
    void WriteScene(const std::string& area) {
        std::ofstream(dir / "stages" / "broken.json")
            << R"({ "stageScenes": [ { "id": "Broken Stage", "sections": [ { "playerStart": [0, 0],
                   "cameraArea": { "center": [0, 0], "size": [10, 10] }, "areas": [ )"
            << area << " ] } ] } ] }";
    }
    // With the stage records, a stage scene and its record must name each other.
    std::string Load(bool withStageRecords) {
        // A local registry per call keeps records and errors of an earlier load out of this
        // message.
        engine::DataRegistry registry;
        ArenaScene::RegisterTypes(registry);
        StageSceneData::Register(registry);
        if (withStageRecords) {
            ItemCatalogue::Register(registry);
            Campaign::RegisterStages(registry);
        }
        return registry.Load(dir.string()).Message();
    }
    // The lines about stage scenes and their names (stages.json's own route fields belong to a
    // type of the assembly, not registered here).
    std::string LoadSceneNameErrors() {
        // Keeps the matching lines, each with the newline that getline removed, and gives an empty
        // string when none match. Errors about other things are dropped, so an empty result does
        // not mean that the whole load succeeded.
        std::istringstream lines(Load(true));
        std::string line, found;
        while (std::getline(lines, line))
            if (line.find("stages/") != std::string::npos || line.find("stageSceneName") != std::string::npos)
                found += line + "\n";
        return found;
    }
    // Stage records are left out, so a scene that no record names is not an error here and the
    // message concerns the area alone.
    std::string LoadWith(const std::string& area) {
        WriteScene(area);
        return Load(false);
    }

    fs::path dir;
};

// The first load proves that the surrounding scene text is accepted with a good area. Without it,
// a later refusal could come from that text instead of the altered field.
TEST_F(StageSceneDataTest, ShippedStagesLoadAndBrokenOnesAreNamed) {
    EXPECT_EQ(LoadWith(R"({ "region": { "center": [0, 0], "size": [4, 4] },
                            "bounds": { "center": [0, 0], "size": [4, 4] },
                            "enemies": [ { "fighter": "grunt", "position": [1, 0] } ] })"),
              "");
    // The first row omits the bounds. The far enemy stands at x = 4294967296 while its bounds run
    // from -2 to 2, and the message prints that number shortened to 4.29497e+09. In the last row
    // the bounds run from 18 to 22, so the enemy at 20 is inside and only the player start at 0 is
    // refused.
    const struct {
        const char* area;
        const char* field;
    } broken[] = {
        {R"({ "region": { "center": [0, 0], "size": [4, 4] },
              "enemies": [ { "fighter": "grunt", "position": [1, 0] } ] })",
         "bounds"},
        {R"({ "region": { "center": [0, 0], "size": [4, 4] }, "bounds": { "center": [0, 0], "size": [4, 4] },
              "enemies": [ { "fighter": "nobody", "position": [1, 0] } ] })",
         "fighter"},
        {R"({ "region": { "center": [0, 0], "size": [4, 4] }, "bounds": { "center": [0, 0], "size": [4, 4] },
              "enemies": [ { "fighter": "tavrin", "position": [1, 0] } ] })",
         "fighter"},
        // Out of the area's play bounds, an enemy cannot be reached and the stage never won.
        {R"({ "region": { "center": [0, 0], "size": [4, 4] }, "bounds": { "center": [0, 0], "size": [4, 4] },
              "enemies": [ { "fighter": "grunt", "position": [4294967296, 0] } ] })",
         "areas[0].enemies[0].position\": (4.29497e+09, 0) is outside its area's play bounds"},
        {R"({ "region": { "center": [20, 0], "size": [4, 4] }, "bounds": { "center": [20, 0], "size": [4, 4] },
              "enemies": [ { "fighter": "grunt", "position": [20, 0] } ] })",
         "playerStart\": (0, 0) is outside the play bounds of every area"},
    };
    for (const auto& b : broken) {
        // The message has to lead to the entry: the file, the scene's id and the field are looked
        // for separately, so their order is left free.
        const std::string message = LoadWith(b.area);
        EXPECT_NE(message.find("stages/broken.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Broken Stage"), std::string::npos) << message;
        EXPECT_NE(message.find(b.field), std::string::npos) << message;
    }
}

TEST_F(StageSceneDataTest, EveryStageSceneFileAndEveryStageRecordNameEachOther) {
    EXPECT_EQ(LoadSceneNameErrors(), "");

    // A file that no stage plays.
    WriteScene(
        R"({ "region": { "center": [0, 0], "size": [4, 4] }, "bounds": { "center": [0, 0], "size": [4, 4] },
                    "enemies": [ { "fighter": "grunt", "position": [1, 0] } ] })");
    std::string message = LoadSceneNameErrors();
    EXPECT_NE(message.find("stages/broken.json"), std::string::npos) << message;
    EXPECT_NE(message.find("Broken Stage"), std::string::npos) << message;
    // The scene itself is well formed, so the error is put on its id, the name that no record
    // uses.
    EXPECT_NE(message.find("field \"id\""), std::string::npos) << message;
    // Removed before the next step, so that its error does not mix with the one about the record.
    fs::remove(dir / "stages" / "broken.json");

    // A record whose scene has no file: 1-2's EASY names a scene that is not there (its HARD still
    // plays the real file, so only the record is refused).
    const fs::path stages = dir / "stages.json";
    std::ifstream in(stages);
    // Stream buffer iterators skip no whitespace, so the file is written back unchanged apart from
    // the one name.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The closing quote is part of the search text, so a longer name that merely begins with Stage
    // 1-2 does not match. Only the first match is replaced.
    const std::string from = R"("stageSceneName": "Stage 1-2")";
    // Stops the test if the shipped name has changed; replace would otherwise get npos as its
    // position and throw.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("stageSceneName": "Stage 9-9")");
    std::ofstream(stages) << text;
    message = LoadSceneNameErrors();
    EXPECT_NE(message.find("stages.json"), std::string::npos) << message;
    EXPECT_NE(message.find("chapter1_stage2"), std::string::npos) << message;
    EXPECT_NE(message.find("easyLevel.stageSceneName"), std::string::npos) << message;
    EXPECT_EQ(message.find("stages/stage_1_2.json"), std::string::npos) << message;
}

}  // namespace

// Props belong to the section and not to an area, so this test writes its own scene text instead
// of using WriteScene. The area in it is the one accepted in the first test.
TEST_F(StageSceneDataTest, BrokenPropsAndEndlessRecordsAreRefusedWithTheirField) {
    const struct {
        const char* props;
        const char* field;
    } broken[] = {
        {R"([ { "kind": "SPIKES", "position": [0, 0], "onDuration": -1 } ])", "onDuration"},
        {R"([ { "kind": "SPIKES", "position": [0, 0], "offDuration": -0.5 } ])", "offDuration"},
        {R"([ { "kind": "ITEMS_SPAWNER", "items": [] } ])", "items"},
        {R"([ { "kind": "BOX", "position": [0, 0], "item": "nothing" } ])", "no item \"nothing\""},
        {R"([ { "kind": "MINE", "position": [0, 0], "size": [2, 2] } ])", "size"},
    };
    for (const auto& b : broken) {
        std::ofstream(dir / "stages" / "broken.json")
            << R"({ "stageScenes": [ { "id": "Broken Stage", "sections": [ { "playerStart": [0, 0],
                   "cameraArea": { "center": [0, 0], "size": [10, 10] }, "props": )"
            << b.props << R"(, "areas": [ { "region": { "center": [0, 0], "size": [4, 4] },
                   "bounds": { "center": [0, 0], "size": [4, 4] },
                   "enemies": [ { "fighter": "grunt", "position": [1, 0] } ] } ] } ] } ] })";
        const std::string message = Load(false);
        EXPECT_NE(message.find("stages/broken.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Broken Stage"), std::string::npos) << message;
        EXPECT_NE(message.find(b.field), std::string::npos) << message;
    }
    // Left in place, this file would add its own errors to the loads of the endless records below.
    fs::remove(dir / "stages" / "broken.json");

    // The record text is spliced in after the id. The first row lacks a play area, the second has
    // an empty roster, and the third puts a fighter from the team into the roster. The expected
    // text is part of the message, not necessarily a field name.
    const struct {
        const char* record;
        const char* field;
    } endless[] = {
        {R"("team": ["tavrin"], "roster": ["grunt"])", "playArea"},
        {R"("team": ["tavrin"], "playArea": { "center": [0, 0], "size": [16, 6] }, "roster": [])", "roster"},
        {R"("team": ["tavrin"], "playArea": { "center": [0, 0], "size": [16, 6] }, "roster": ["tavrin"])",
         "is not an enemy"},
    };
    for (const auto& e : endless) {
        std::ofstream(dir / "stages" / "endless.json")
            << R"({ "endlessScenes": [ { "id": "Endless", )" << e.record << " } ] }";
        const std::string message = Load(false);
        EXPECT_NE(message.find("stages/endless.json"), std::string::npos) << message;
        EXPECT_NE(message.find(e.field), std::string::npos) << message;
    }
}

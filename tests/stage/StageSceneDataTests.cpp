#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/DataRegistry.h"
#include "stage/ArenaScene.h"
#include "stage/StageSceneData.h"

namespace fs = std::filesystem;

namespace {

// The shipped design data with one more stage scene file beside the real ones.
class StageSceneDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "klonders-stages-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::copy(engine::DataRegistry::DesignDataDir(), dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string LoadWith(const std::string& area) {
        std::ofstream(dir / "stages" / "broken.json")
            << R"({ "stageScenes": [ { "id": "Broken Stage", "sections": [ { "playerStart": [0, 0],
                   "cameraArea": { "center": [0, 0], "size": [10, 10] }, "areas": [ )"
            << area << " ] } ] } ] }";
        engine::DataRegistry registry;
        ArenaScene::RegisterTypes(registry);
        StageSceneData::Register(registry);
        return registry.Load(dir.string()).Message();
    }

    fs::path dir;
};

TEST_F(StageSceneDataTest, ShippedStagesLoadAndBrokenOnesAreNamed) {
    EXPECT_EQ(LoadWith(R"({ "region": { "center": [0, 0], "size": [4, 4] },
                            "bounds": { "center": [0, 0], "size": [4, 4] },
                            "enemies": [ { "fighter": "grunt", "position": [1, 0] } ] })"),
              "");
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
    };
    for (const auto& b : broken) {
        const std::string message = LoadWith(b.area);
        EXPECT_NE(message.find("stages/broken.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Broken Stage"), std::string::npos) << message;
        EXPECT_NE(message.find(b.field), std::string::npos) << message;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "AppFixture.h"
#include "engine/data/DataRegistry.h"
#include "shell/DesignDataLoader.h"

namespace {

using app::DesignDataLoader;
using nlohmann::json;

class DesignDataTest : public AppFixture {
protected:
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    }
    static json Read(const std::string& path) { return json::parse(std::ifstream(path)); }
    static void Write(const std::string& path, const json& j) { std::ofstream(path) << j.dump(2); }
};

// Every file under data/ goes through its loader, and every reference between records and
// files resolves: a broken data file fails here.
TEST_F(DesignDataTest, EveryFileLoadsAndEveryReferenceResolves) {
    engine::DataRegistry registry;
    const auto result = DesignDataLoader::LoadAll(KLONDERS_DATA_DIR, registry);
    EXPECT_TRUE(result.ok()) << Joined(result.problems);
    for (const char* f :
         {"sprites.json", "settings.json", "items.json", "quality.json", "localisation/languages.json"})
        EXPECT_NE(std::find(result.files.begin(), result.files.end(), f), result.files.end()) << f;
    EXPECT_FALSE(registry.Ids("sprite").empty());
    EXPECT_FALSE(registry.Ids("animatorController").empty());
}

// Each complaint of the check is one problem line; a missing folder is one too. Every kind of
// broken file is in tests/assembly/DesignDataErrorsTests.cpp.
TEST_F(DesignDataTest, ComplaintsAreProblemLines) {
    const std::string dir = CopyOfData();
    json j = Read(dir + "/items.json");
    j["items"][0]["icon"] = "no_such_icon";
    Write(dir + "/items.json", j);
    engine::DataRegistry registry;
    auto result = DesignDataLoader::LoadAll(dir, registry);
    ASSERT_EQ(result.problems.size(), 1u) << Joined(result.problems);
    EXPECT_NE(result.problems[0].find("items.json: record \"0\", field \"icon\""), std::string::npos)
        << result.problems[0];

    engine::DataRegistry none;
    result = DesignDataLoader::LoadAll(dir + "/missing", none);
    ASSERT_EQ(result.problems.size(), 1u) << Joined(result.problems);
    EXPECT_NE(result.problems[0].find("missing"), std::string::npos);
}

}  // namespace

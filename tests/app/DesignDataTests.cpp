#include <gtest/gtest.h>

#include <fstream>
#include <functional>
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

TEST_F(DesignDataTest, BrokenFilesAreReportedWithFileRecordAndField) {
    struct Case {
        const char* what;
        std::function<void(const std::string& dir)> breakIt;
        std::vector<std::string> mentions;  // all in one problem line
    };
    const std::vector<Case> cases = {
        {"a sprite's size of the wrong type",
         [](const std::string& d) {
             json j = Read(d + "/sprites.json");
             for (auto& s : j["sprites"])
                 if (s["id"] == "hit_spark") s["size"] = "big";
             Write(d + "/sprites.json", j);
         },
         {"sprites.json", "hit_spark", "size"}},
        {"a settings icon naming no sprite",
         [](const std::string& d) {
             json j = Read(d + "/settings.json");
             j["sturdy1StatusIcon"] = "no_such_sprite";
             Write(d + "/settings.json", j);
         },
         {"settings.json", "sturdy1StatusIcon", "no_such_sprite"}},
        {"an item icon naming no sprite",
         [](const std::string& d) {
             json j = Read(d + "/items.json");
             j["items"][0]["icon"] = "no_such_icon";
             Write(d + "/items.json", j);
         },
         {"items.json", "item 0", "icon"}},
        {"an effect naming no sprite",
         [](const std::string& d) {
             json j = Read(d + "/effects.json");
             j["effects"][0]["sprite"] = "no_such_sprite";
             Write(d + "/effects.json", j);
         },
         {"effects.json", "sprite"}},
        {"an enabled language without its terms",
         [](const std::string& d) {
             json j = Read(d + "/localisation/languages.json");
             j.push_back({{"name", "Cebuano"}, {"code", "ceb"}, {"enabled", true}});
             Write(d + "/localisation/languages.json", j);
         },
         {"languages.json", "Cebuano"}},
        {"a klonder naming no item",
         [](const std::string& d) {
             json j = Read(d + "/klonders.json");
             j["klonders"][0]["tansan"] = 999;
             Write(d + "/klonders.json", j);
         },
         {"klonders.json", "tansan"}},
        {"a file no loader knows, not JSON",
         [](const std::string& d) {
             std::filesystem::create_directories(d + "/notes");
             std::ofstream(d + "/notes/extra.json") << "{ \"open\": [1, 2";
         },
         {"notes/extra.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = temp_ / "case";
        std::filesystem::remove_all(dir);
        std::filesystem::copy(KLONDERS_DATA_DIR, dir, std::filesystem::copy_options::recursive);
        c.breakIt(dir);
        engine::DataRegistry registry;
        const auto result = DesignDataLoader::LoadAll(dir, registry);
        ASSERT_FALSE(result.ok());
        const bool named =
            std::any_of(result.problems.begin(), result.problems.end(), [&](const std::string& p) {
                return std::all_of(c.mentions.begin(), c.mentions.end(),
                                   [&](const std::string& m) { return p.find(m) != std::string::npos; });
            });
        EXPECT_TRUE(named) << Joined(result.problems);
    }
}

}  // namespace

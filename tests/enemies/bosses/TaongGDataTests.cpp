/*
 * Loads the game's design data with one record changed and looks at the errors that come back.
 * Both tests go through the same helper: the first applies an empty patch to show that the data is
 * accepted as it stands, so the errors in the second can be put down to its patches.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/DataRegistry.h"
#include "stage/ArenaScene.h"
#include "support/DesignDataFiles.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class TaongGDataTest : public EngineFixture {
protected:
    // An id that matches no record changes nothing, so a mistyped one shows up as a missing error.
    // Listed arrays replace the old ones whole, which is how a patch shortens hands or
    // attackClips; objects such as indicators keep their other keys.
    static DataErrors LoadPatched(const std::string& file, const std::string& section, const std::string& id,
                                  const std::string& patch) {
        auto files = DesignDataFiles();
        nlohmann::json doc = nlohmann::json::parse(files[file]);
        for (nlohmann::json& record : doc[section])
            if (record["id"] == id) record.merge_patch(nlohmann::json::parse(patch));
        files[file] = doc.dump();
        DataRegistry data;
        ArenaScene::RegisterTypes(data);
        return data.LoadFromTexts(files);
    }
};

}  // namespace

TEST_F(TaongGDataTest, TheGameDataLoads) {
    EXPECT_TRUE(LoadPatched("combat/bosses.json", "taongG", "mud_giant", "{}").Empty());
}

// What the giant reads by index is refused at load, naming the file, the record and the field.
TEST_F(TaongGDataTest, WhatTheGiantReadsByIndexIsRefusedAtLoad) {
    struct Case {
        const char* what;
        const char* file;
        const char* section;
        const char* patch;
        const char* field;
    };
    const Case cases[] = {
        {"a single mud hand", "combat/bosses.json", "taongG",
         R"({ "hands": [ { "sprite": "mud_giant_mud_hand", "hitValues": "mud_giant_mud_hand" } ] })",
         "hands"},
        {"a warning index past the fighter's list", "combat/bosses.json", "taongG",
         R"({ "indicators": { "tantrum": 3 } })", "indicators.tantrum"},
        {"a negative warning index", "combat/bosses.json", "taongG", R"({ "indicators": { "dash": -1 } })",
         "indicators.dash"},
        {"two special clips (the tantrum's end reads the third)", "combat/fighters.json", "fighters",
         R"({ "enemy": { "specialAttackClips": [ { "clip": "mud_giant_special_1" }, { "clip": "mud_giant_special_2" } ] } })",
         "enemy.specialAttackClips"},
        {"action clips without the dash's third attack clip", "combat/action_clips.json", "actionClips",
         R"({ "attackClips": [ { "clip": "mud_giant_attack_1" }, { "clip": "mud_giant_attack_2" } ] })",
         "id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The giant's records share one id across the three files, so only file and section vary
        // by case.
        DataErrors errors = LoadPatched(c.file, c.section, "mud_giant", c.patch);
        ASSERT_FALSE(errors.Empty());
        bool found = false;
        // One matching error is enough, since a single patch may make the load report several.
        for (const DataError& e : errors.All())
            found = found || (e.record == "mud_giant" && e.field == c.field);
        EXPECT_TRUE(found) << errors.Message();
    }
}

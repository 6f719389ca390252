/*
 * Patches one boss record at a time in a new copy of the design data, loads the whole set and
 * expects an error under that file, record id and field. The cases share no state: the files, the
 * parsed document and the registry are built again in each pass, so one broken record can't colour
 * the next result.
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

class MayorAndCrizyDataTest : public EngineFixture {};

}  // namespace

// What the two bosses read by index or read back as summons is asked for at load: a record that
// falls short is refused naming the file, the record and the field.
TEST_F(MayorAndCrizyDataTest, ABossRecordThatFallsShortIsRefusedAtLoad) {
    struct Case {
        const char* what;
        const char* section;
        const char* id;
        const char* patch;
        const char* field;
    };
    const Case cases[] = {
        {"one punch for two punch types", "mayor", "mayor_boss", R"({ "punches": ["mayor_boss_red_punch"] })",
         "punches"},
        {"a punch that is no smoke punch", "mayor", "mayor_boss",
         R"({ "punches": ["mayor_boss_red_punch", "grunt_shot"] })", "punches"},
        {"spikes for two of three slams", "mayor", "mayor_boss",
         R"({ "earthSpikes": ["mayor_spikes_1", "mayor_spikes_2"] })", "earthSpikes"},
        {"thugs that summon nothing", "mayor", "mayor_boss",
         R"({ "skills": { "summonThugs": "mayor_burst" } })", "skills.summonThugs"},
        {"puppets that summon nothing", "crizy", "crizy_boss",
         R"({ "skills": { "summonPuppets": "crizy_mass_fist" } })", "skills.summonPuppets"},
        {"a fan that does not home", "crizy", "crizy_boss", R"({ "fan": "grunt_shot" })", "fan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto files = DesignDataFiles();
        nlohmann::json doc = nlohmann::json::parse(files["combat/bosses.json"]);
        // merge_patch merges objects key by key but replaces arrays whole. The skills patches
        // therefore change one entry and keep the others, while the punches and earthSpikes
        // patches leave exactly the entries they list.
        for (nlohmann::json& record : doc[c.section])
            if (record["id"] == c.id) record.merge_patch(nlohmann::json::parse(c.patch));
        files["combat/bosses.json"] = doc.dump();
        DataRegistry data;
        // The record types have to be registered before the load that parses them.
        ArenaScene::RegisterTypes(data);
        const DataErrors errors = data.LoadFromTexts(files);
        EXPECT_TRUE(errors.Has("combat/bosses.json", c.id, c.field)) << errors.Message();
    }
}

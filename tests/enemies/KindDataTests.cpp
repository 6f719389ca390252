#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/DataRegistry.h"
#include "stage/ArenaScene.h"
#include "support/DesignDataFiles.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class KindDataTest : public EngineFixture {
protected:
    // The game's files with one record changed: `patch` is merged into the record `id` of the
    // section `section` of `file`.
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

// What a kind copies from or indexes at run time is asked for at load: a record without it is
// refused naming the file, the record and the field, rather than found missing mid-fight.
TEST_F(KindDataTest, AKindWithoutItsTemplatesOrClipsIsRefusedAtLoad) {
    struct Case {
        const char* what;
        const char* file;
        const char* section;
        const char* id;
        const char* patch;
        const char* field;
    };
    const Case cases[] = {
        {"a charger without its ram", "combat/fighters.json", "fighters", "charger",
         R"({ "enemy": { "dashMovement": null } })", "enemy.dashMovement"},
        {"a shooter without its shot", "combat/fighters.json", "fighters", "shooter",
         R"({ "enemy": { "projectile": null } })", "enemy.projectile"},
        {"a grenadier without its grenade", "combat/fighters.json", "fighters", "grenadier",
         R"({ "enemy": { "projectile": null } })", "enemy.projectile"},
        {"a flyer short of special clips", "combat/fighters.json", "fighters", "flyer",
         R"({ "enemy": { "specialAttackClips": [ { "clip": "flyer_special_1" } ] } })",
         "enemy.specialAttackClips"},
        {"a boss naming an unknown warning", "combat/fighters.json", "fighters", "robot_chief",
         R"({ "enemy": { "indicators": ["chief_blast_area", "nope"] } })", "enemy.indicators"},
        {"a DYNAMIC warning point that follows nothing", "combat/bosses.json", "indicators",
         "chief_blast_area", R"({ "startPoint": { "type": "DYNAMIC" } })", "startPoint.targetsPlayer"},
        // The mud giant's uppercut raises one of the first two hands, its skills show warnings by
        // index, its dash plays the third attack clip and its tantrum's end reads the third clip.
        {"a mud giant with one hand", "combat/bosses.json", "taongG", "mud_giant",
         R"({ "hands": [ { "sprite": "mud_giant_mud_hand", "hitValues": "mud_giant_mud_hand" } ] })",
         "hands"},
        {"a mud giant warning past the fighter's list", "combat/bosses.json", "taongG", "mud_giant",
         R"({ "indicators": { "tantrum": 3 } })", "indicators.tantrum"},
        {"a mud giant without the dash's attack clip", "combat/fighters.json", "fighters", "mud_giant",
         R"({ "actionClips": "robot_chief" })", "actionClips"},
        {"a mud giant short of special clips", "combat/fighters.json", "fighters", "mud_giant",
         R"({ "enemy": { "specialAttackClips": [ { "clip": "mud_giant_special_1" } ] } })",
         "enemy.specialAttackClips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataErrors errors = LoadPatched(c.file, c.section, c.id, c.patch);
        ASSERT_FALSE(errors.Empty());
        const DataError& e = errors.All()[0];
        EXPECT_EQ(e.file, c.file);
        EXPECT_EQ(e.record, c.id);
        EXPECT_EQ(e.field, c.field) << errors.Message();
    }
}

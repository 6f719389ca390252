/*
 * Checks that loading the design data refuses a boss whose lists are too short for what it reads
 * by index. Each case lays a small patch over one record and looks at the first error that comes
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/DataRegistry.h"
#include "support/PatchedDesignData.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class BossRecordTest : public EngineFixture {};

}  // namespace

// What the dog and the bee read by index is asked for at load, naming the boss's record.
TEST_F(BossRecordTest, WhatTheBossesReadByIndexIsRefusedAtLoadWhenMissing) {
    struct Case {
        const char* what;
        const char* file;
        const char* section;
        const char* id;
        const char* patch;
        const char* field;
    };
    // The file and section say where the patch goes, not where the error is expected: both bee
    // patches change other files, yet the error must point to combat/bosses.json.
    const Case cases[] = {
        {"a dog with one rage blow", "combat/bosses.json", "genBantay", "gen_bantay_boss",
         R"({ "rageAttacks": [ { "clip": "gen_bantay_boss_rage_blow_1" } ] })", "rageAttacks"},
        {"a bee with two spin warnings", "combat/fighters.json", "fighters", "jesterbee",
         R"({ "enemy": { "indicators": ["jesterbee_spin_line", "jesterbee_spin_arrow"] } })", "id"},
        {"a bee without its fifth attack clip", "combat/action_clips.json", "actionClips", "jesterbee",
         R"({ "attackClips": [ { "clip": "jesterbee_sting_1" }, { "clip": "jesterbee_sting_2" } ] })", "id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataErrors errors = LoadPatchedDesignData(c.file, c.section, c.id, c.patch);
        // Asserted rather than expected, because the next line reads the first error.
        ASSERT_FALSE(errors.Empty());
        const DataError& e = errors.All()[0];
        EXPECT_EQ(e.file, "combat/bosses.json");
        EXPECT_EQ(e.record, c.id);
        EXPECT_EQ(e.field, c.field) << errors.Message();
    }
    // An empty patch must load without errors, which shows that the refusals above come from the
    // patches.
    EXPECT_TRUE(LoadPatchedDesignData("combat/bosses.json", "genBantay", "gen_bantay_boss", "{}").Empty());
}

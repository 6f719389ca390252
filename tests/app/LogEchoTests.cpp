#include <gtest/gtest.h>

#include "shell/LogEcho.h"

namespace {

// --verbose leaves out the lines written on every hit, crit check, walk end or panel close and
// the game's own notes of a scene load; what tells a reader something stays, near misses too.
TEST(LogEcho, VerboseLeavesOutTheDeveloperLinesOnly) {
    const struct {
        const char* line;
        bool noise;
    } cases[] = {
        {"Getting damage;", true},
        {"Checking critrate: 5", true},
        {"Disabling", true},
        {"CLOSED", true},
        {"Blocked by: Wall", true},
        {"scene Battle Screen loaded!", true},
        {"Game: scene \"Over World\" loaded", true},
        {"Game: scene \"Battle Screen\" loaded (additive)", true},
        {"Disabling the burst for the session", false},
        {"CLOSED panel Settings", false},
        {"Stage: Area 1 of Section 1 is complete", false},
        {"Victory: Gold 205, Tavrin Token x2, Gems 20", false},
        {"Game: booting from \"Initialization\"", false},
        {"Arena: grunt 1 takes 12 damage from combo step 1 (38/50 HP)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(app::LogEcho::IsDeveloperNoise(c.line), c.noise) << c.line;
}

}  // namespace

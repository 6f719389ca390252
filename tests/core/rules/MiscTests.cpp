/*
 * Checks the random index helpers in two ways: a seeded run, where only properties that hold for
 * any draw are asserted, and a scripted source that fixes the draws so the exact result can be
 * stated. Misuse is judged by the returned fallback and the logged message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/rules/Misc.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

class MiscTest : public ::testing::Test {
protected:
    // The random source is global. Without this the scripted one, its draws used up, would stay in
    // place for later tests.
    void TearDown() override { engine::Random::SetSource(nullptr); }
};

TEST_F(MiscTest, NoRepeatIndexesAreAPermutationDrawnFromWhatIsLeft) {
    engine::Random::InitState(42);
    auto picked = Misc::GetRandomIndexesNoRepeat(5, 5);
    // Sorting removes the order of the draws, so any permutation of 0 to 4 passes.
    auto sorted = picked;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));

    // Each draw indexes the list of what is still left: [0 1 2 3 4] take #3 -> 3,
    // [0 1 2 4] take #3 -> 4, [0 1 2] take #0 -> 0.
    auto scripted = std::make_shared<engine::ScriptedRandomSource>();
    for (int i : {3, 3, 0}) scripted->PushInt(i);
    engine::Random::SetSource(scripted);
    EXPECT_EQ(Misc::GetRandomIndexesNoRepeat(5, 3), (std::vector<int>{3, 4, 0}));
}

// Misuse gives a safe answer and a log line instead of reading past the list.
TEST_F(MiscTest, MisuseIsSafe) {
    engine::Log::ClearEntries();
    std::vector<int> empty;
    EXPECT_EQ(Misc::PickRandom(empty, true), -1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "PickRandom"));

    auto all = Misc::GetRandomIndexesNoRepeat(3, 5);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "GetRandomIndexesNoRepeat"));
    EXPECT_TRUE(Misc::GetRandomIndexesNoRepeat(3, 0).empty());
    EXPECT_TRUE(Misc::GetRandomIndexesNoRepeat(-1, 2).empty());

    std::vector<int> list = Misc::CreateIndexesList(3);
    // With false the picked entry stays in the list, so its size is still 3 below.
    int v = Misc::PickRandom(list, false);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(v >= 0 && v < 3);
}

/*
 * Checks how a level becomes a stat value: its place between level 1 and maxLevel is read off the
 * growth curve, stretched between the first and last value, and rounded to a whole number. Levels
 * beyond either end take the value of that end. Design data fills the same fields, but with
 * stricter limits than the calculation itself needs.
 */
#include <gtest/gtest.h>

#include "core/rules/StatsGrowthCurve.h"
#include "engine/data/DataReader.h"
#include "engine/util/Log.h"

// Default record (30 levels, 45 to 909) on the straight line (0, 0) -> (1, 1).
TEST(StatsGrowthCurve, WorkedValuesOnTheDefaultRecord) {
    StatsGrowthCurve c;
    EXPECT_EQ(c.GetLevelValue(1), 45);
    EXPECT_EQ(c.GetLevelValue(15), 462);  // 14/29 x 864 + 45 = 462.10
    EXPECT_EQ(c.GetLevelValue(30), 909);
    // The float form divides the level value by this: 45 / 100 = 0.45.
    c.floatDivider = 100;
    EXPECT_FLOAT_EQ(c.GetFloatLevelValue(1), 0.45f);
}

// Values exactly halfway round to the even neighbour: 2.5 -> 2, 3.5 -> 4.
TEST(StatsGrowthCurve, HalvesRoundToEven) {
    StatsGrowthCurve c;
    // With three levels, level 2 sits exactly in the middle, so it gets half of lastLevelValue.
    c.maxLevel = 3;
    c.firstLevelValue = 0;
    c.lastLevelValue = 5;
    EXPECT_EQ(c.GetLevelValue(2), 2);
    c.lastLevelValue = 7;
    EXPECT_EQ(c.GetLevelValue(2), 4);
}

// The curve is read at T x (level - 1) / (maxLevel - 1) with T its last key's time.
TEST(StatsGrowthCurve, ReadsTheCurveOverItsWholeLength) {
    StatsGrowthCurve c;
    c.maxLevel = 3;
    c.firstLevelValue = 100;
    c.lastLevelValue = 300;
    // The last key is at time 4, so level 2 reads the curve at 4 x 1/2 = 2, where it is 0.5: 100 +
    // 0.5 x 200 = 200. Reading it at 0.5 instead would give 125.
    c.growthCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 1.0f);
    EXPECT_EQ(c.GetLevelValue(2), 200);
    EXPECT_EQ(c.GetLevelValue(3), 300);
}

TEST(StatsGrowthCurve, LevelsOutsideTheCurveAndSingleLevelCurves) {
    StatsGrowthCurve c;
    EXPECT_EQ(c.GetLevelValue(0), 45);
    EXPECT_EQ(c.GetLevelValue(-5), 45);
    EXPECT_EQ(c.GetLevelValue(31), 909);
    EXPECT_EQ(c.GetLevelValue(1000), 909);

    c.maxLevel = 1;  // no span to divide by
    for (int level : {0, 1, 2, 30}) EXPECT_EQ(c.GetLevelValue(level), 45) << level;
    c.maxLevel = 0;
    EXPECT_EQ(c.GetLevelValue(1), 45);

    StatsGrowthCurve d;
    // A divider of 0 leaves the value undivided.
    d.floatDivider = 0;
    EXPECT_FLOAT_EQ(d.GetFloatLevelValue(1), 45.0f);
}

TEST(StatsGrowthCurve, ReadFromDesignData) {
    engine::DataErrors errors;
    auto json = engine::Json::parse(R"({"maxLevel": 10, "firstLevelValue": 5, "lastLevelValue": 50,
                                        "growthCurve": [[0, 0], [1, 1]]})");
    engine::DataReader r(json, "klonders.json", "TAVRIN", errors);
    auto c = StatsGrowthCurve::Read(r);
    EXPECT_TRUE(errors.Empty());
    EXPECT_EQ(c.GetLevelValue(10), 50);
    // The record leaves this field out, so it keeps its default.
    EXPECT_EQ(c.floatDivider, 1);

    // Zero is refused for both fields here, although a curve set up in code copes with it. One
    // read reports both, so reading goes on after the first error.
    auto bad = engine::Json::parse(R"({"maxLevel": 0, "floatDivider": 0})");
    engine::DataReader rb(bad, "klonders.json", "MAYOR", errors);
    StatsGrowthCurve::Read(rb);
    EXPECT_TRUE(errors.Has("klonders.json", "MAYOR", "maxLevel"));
    EXPECT_TRUE(errors.Has("klonders.json", "MAYOR", "floatDivider"));
}

/*
 * Checks conversions between directions and angles in degrees, counted counter-clockwise from the
 * positive x axis, and stepping from one angle to another across the 0/360 seam.
 */
#include <gtest/gtest.h>

#include "core/rules/VectorRotationHelper.h"

using engine::Vector2;

TEST(VectorRotationHelper, RotationSignedAndUnsigned) {
    EXPECT_FLOAT_EQ(VectorRotationHelper::GetRotation({0, -1}), -90.0f);
    EXPECT_FLOAT_EQ(VectorRotationHelper::GetRotationUnsigned({0, -1}), 270.0f);
    EXPECT_FLOAT_EQ(VectorRotationHelper::GetRotationUnsigned({-1, 0}), 180.0f);
    // A hair below the x axis must not come out as 360.
    float nearZero = VectorRotationHelper::GetRotationUnsigned({1, -1e-9f});
    // Adding 360 to such a tiny negative angle rounds to exactly 360 in a float, so the result
    // needs its own care to stay below 360.
    EXPECT_GE(nearZero, 0.0f);
    EXPECT_LT(nearZero, 360.0f);
}

TEST(VectorRotationHelper, ToUnsignedKeepsTheDividendSign) {
    // The values fit adding one turn and then taking the remainder: -90 + 360 = 270, but -450 +
    // 360 = -90, and the remainder keeps that sign.
    EXPECT_FLOAT_EQ(VectorRotationHelper::ToUnsigned(-90.0f), 270.0f);
    EXPECT_FLOAT_EQ(VectorRotationHelper::ToUnsigned(400.0f), 40.0f);
    EXPECT_FLOAT_EQ(VectorRotationHelper::ToUnsigned(-450.0f), -90.0f);  // below -360 stays negative
}

TEST(VectorRotationHelper, DirectionFromAngleAndFlip) {
    Vector2 up = VectorRotationHelper::GetDirection(90.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    Vector2 flipped = VectorRotationHelper::GetDirection(0.0f, true);
    EXPECT_FLOAT_EQ(flipped.x, -1.0f);
    EXPECT_NEAR(flipped.y, 0.0f, 1e-6f);
}

TEST(VectorRotationHelper, MoveTowardsTakesTheShorterTurn) {
    struct Case {
        float from, to, maxDelta, expected;
    };
    // From 350 to 10 the short way is 20 degrees up, so a step of 5 gives 355 and a step of 30
    // stops at the target. A half turn, 0 to 180, goes upwards, and a start of 720 counts as 0.
    for (auto c : {Case{350, 10, 5, 355}, Case{350, 10, 30, 10}, Case{10, 350, 5, 5}, Case{10, 350, 30, 350},
                   Case{90, 100, 5, 95}, Case{100, 90, 50, 90}, Case{0, 180, 10, 10}, Case{720, 10, 5, 5},
                   Case{45, 45, 10, 45}}) {
        EXPECT_FLOAT_EQ(VectorRotationHelper::MoveTowards(c.from, c.to, c.maxDelta), c.expected)
            << c.from << " -> " << c.to << " by " << c.maxDelta;
    }
}

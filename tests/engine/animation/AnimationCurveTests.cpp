#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationCurve.h"
#include "engine/util/Math.h"

using namespace engine;

// Worked example. Keys (time, value, inTangent, outTangent): A (0, 0, 0, 2), B (2, 1, 0, 0), C (3, 3, 2, 0).
// Segment value = h00*v0 + h10*dt*m0 + h01*v1 + h11*dt*m1 with s = (t - t0) / dt, m0 = out of the left
// key, m1 = in of the right key, h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2.
//   t = 0.5: dt 2, s 0.25 -> h10 0.140625, h01 0.15625 -> 0.140625*2*2 + 0.15625*1 = 0.71875
//   t = 1:   dt 2, s 0.5  -> h10 0.125, h01 0.5        -> 0.125*2*2 + 0.5*1 = 1.0
//   t = 2.5: dt 1, s 0.5  -> h00 0.5, h01 0.5, h11 -0.125 -> 0.5*1 + 0.5*3 - 0.125*1*2 = 1.75
TEST(AnimationCurve, MatchesWorkedHermiteExampleAtAndBetweenKeys) {
    AnimationCurve c{Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0), Keyframe(3, 3, 2, 0)};
    struct Case {
        float t, v;
    };
    for (Case k : {Case{0, 0}, Case{2, 1}, Case{3, 3},                   // at keys
                   Case{0.5f, 0.71875f}, Case{1, 1}, Case{2.5f, 1.75f},  // between
                   Case{-1, 0}, Case{10, 3}}) {                          // clamped outside
        EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-6f) << "t = " << k.t;
    }
    EXPECT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.LastKeyTime(), 3.0f);
}

// Linear(0,0,1,1) has slope-1 tangents: at s = 0.25, 0.140625 + 0.15625 - 0.046875 = 0.25 exactly.
// EaseInOut has flat tangents: h01(0.25) = 0.15625.
TEST(AnimationCurve, PresetsAndGrowthCurveUse) {
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(lin.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.5f), 0.5f);
    // A growth curve from 45 to 909 over 30 levels: level 15 sits at x = 14/29 -> 462.10 -> 462.
    float x = lin.LastKeyTime() * 14.0f / 29.0f;
    EXPECT_EQ(Mathf::RoundToInt(lin.Evaluate(x) * (909 - 45) + 45), 462);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);  // empty curve
}

TEST(AnimationCurve, StepTangentsAndKeyEditing) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)};
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);

    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);    // inserted in time order
    EXPECT_EQ(c.AddKey(1, 99), -1);  // a key already at that time
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 20)), 1);
    ASSERT_EQ(c.length(), 2);
    EXPECT_FLOAT_EQ(c[0].time, 1.0f);
    EXPECT_FLOAT_EQ(c.LastKeyTime(), 2.0f);
    c.RemoveKey(5);  // ignored
    EXPECT_EQ(c.length(), 2);
}

#include <gtest/gtest.h>

#include "engine/animation/Gradient.h"

using namespace engine;

// Worked example: colours red @0 -> blue @1; alphas 1 @0 -> 0.2 @0.6.
//   t = 0.25: colour (0.75, 0, 0.25); alpha 1 + (0.2 - 1) * (0.25 / 0.6) = 0.666667
//   t = 0.8:  colour (0.2, 0, 0.8);   alpha past its last key = 0.2
TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    Gradient g({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.2f, 0.6f}});
    Color a = g.Evaluate(0.25f);
    EXPECT_NEAR(a.r, 0.75f, 1e-6f);
    EXPECT_NEAR(a.b, 0.25f, 1e-6f);
    EXPECT_NEAR(a.a, 0.666667f, 1e-5f);
    Color b = g.Evaluate(0.8f);
    EXPECT_NEAR(b.r, 0.2f, 1e-6f);
    EXPECT_NEAR(b.a, 0.2f, 1e-6f);
    EXPECT_EQ(g.Evaluate(-3.0f), Color::red());
    EXPECT_EQ(Gradient().Evaluate(0.4f), Color::white());
}

// Fixed mode: each key's colour holds from the previous key up to its own time.
TEST(Gradient, FixedModeHoldsUpToEachKey) {
    Gradient g({{Color::red(), 0.5f}, {Color::green(), 1.0f}}, {}, GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.0f), Color::red());
    EXPECT_EQ(g.Evaluate(0.5f), Color::red());
    EXPECT_EQ(g.Evaluate(0.51f), Color::green());
    EXPECT_EQ(g.Evaluate(2.0f), Color::green());
}

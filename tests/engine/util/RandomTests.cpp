#include <gtest/gtest.h>

#include "engine/util/Random.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

class RandomTest : public EngineFixture {};

TEST_F(RandomTest, RangeConventions) {
    auto scripted = std::make_shared<ScriptedRandomSource>();
    Random::SetSource(scripted);
    // Float ranges include both ends, in either order.
    struct FloatCase {
        float draw, lo, hi, expected;
    };
    for (FloatCase c : {FloatCase{0, 2, 5, 2}, FloatCase{1, 2, 5, 5}, FloatCase{0.5f, 2, 5, 3.5f},
                        FloatCase{1, 5, 2, 2}, FloatCase{1, 0.1f, 0.3f, 0.3f}}) {
        scripted->PushFloat(c.draw);
        EXPECT_FLOAT_EQ(Random::Range(c.lo, c.hi), c.expected) << c.draw << " in " << c.lo << ".." << c.hi;
    }
    // Int ranges exclude the upper end and give the lower end when both are equal.
    Random::SetSource(nullptr);
    Random::InitState(7);
    bool sawLow = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        sawLow |= v == 0;
        sawTop |= v == 3;
        int r = Random::Range(4, 0);  // reversed: 0 < r <= 4
        ASSERT_GT(r, 0);
        ASSERT_LE(r, 4);
        float f = Random::value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawLow && sawTop);
    EXPECT_EQ(Random::Range(3, 3), 3);

    // Seeding repeats the sequence; a scripted int is clamped into the range asked.
    Random::InitState(42);
    int a = Random::Range(0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), a);
    scripted->PushInt(2);
    scripted->PushInt(99);
    Random::SetSource(scripted);
    EXPECT_EQ(Random::Range(0, 10), 2);
    EXPECT_EQ(Random::Range(0, 10), 9);
}

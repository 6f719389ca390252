/*
 * Checks the mapping from a vector to one of four directions and back: the longer axis wins and
 * its sign picks the side.
 */
#include <gtest/gtest.h>

#include "core/rules/VectorToDirection2D.h"

using engine::Vector2;

TEST(VectorToDirection2D, ConvertPrefersHorizontalOnTies) {
    struct Case {
        Vector2 v;
        Direction2D expected;
    };
    // On a tie the horizontal axis wins, so (-1, 1) is LEFT. An x of 0 does not count as positive,
    // which makes (0, 0) LEFT too.
    for (auto c : {Case{{1, 1}, Direction2D::RIGHT}, Case{{0, 0}, Direction2D::LEFT},
                   Case{{0.2f, -0.5f}, Direction2D::DOWN}, Case{{-0.1f, 0.3f}, Direction2D::UP},
                   Case{{-1, 1}, Direction2D::LEFT}, Case{{-2, 0.5f}, Direction2D::LEFT}}) {
        EXPECT_EQ(VectorToDirection2D::Convert(c.v), c.expected) << c.v.x << ", " << c.v.y;
    }
}

TEST(VectorToDirection2D, ToVectorRoundTripsAndRejectsUnknown) {
    for (auto d : {Direction2D::UP, Direction2D::DOWN, Direction2D::LEFT, Direction2D::RIGHT}) {
        EXPECT_EQ(VectorToDirection2D::Convert(VectorToDirection2D::ToVector(d)), d);
    }
    EXPECT_EQ(VectorToDirection2D::ToVector(static_cast<Direction2D>(7)), Vector2::zero());
}

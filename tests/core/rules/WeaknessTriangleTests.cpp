/*
 * Checks the cycle in which each element beats one other and loses to the third, through the
 * effectiveness factor, the lookup of what beats an element, and the icon, colour and name. The
 * factor is 1.15 with the advantage, 0.85 against it and 1 between equals.
 */
#include <gtest/gtest.h>

#include "core/rules/WeaknessTriangle.h"

using Element = WeaknessTriangle::Element;

// Rows: attacker; columns: target. PAPER beats ROCK, SCISSORS beats PAPER, ROCK beats SCISSORS.
TEST(WeaknessTriangle, EffectivenessTable) {
    // Fixes the order of rows and columns here, so the table does not depend on the enum's
    // numbers.
    const Element order[3] = {Element::ROCK, Element::PAPER, Element::SCISSORS};
    // clang-format off
    const float expected[3][3] = {
        //                ROCK   PAPER  SCISSORS
        /* ROCK     */ {1.00f, 0.85f, 1.15f},
        /* PAPER    */ {1.15f, 1.00f, 0.85f},
        /* SCISSORS */ {0.85f, 1.15f, 1.00f},
    };
    // clang-format on
    for (int a = 0; a < 3; ++a)
        for (int t = 0; t < 3; ++t)
            EXPECT_FLOAT_EQ(WeaknessTriangle::GetElementEffectiveness(order[a], order[t]), expected[a][t])
                << WeaknessTriangle::ElementName(order[a]) << " vs "
                << WeaknessTriangle::ElementName(order[t]);
}

TEST(WeaknessTriangle, WeaknessIsTheElementThatBeatsIt) {
    for (Element e : {Element::ROCK, Element::PAPER, Element::SCISSORS}) {
        // The weakness takes the attacker's place below: for ROCK it is PAPER, and PAPER against
        // ROCK gives 1.15.
        Element w = WeaknessTriangle::GetElementWeakness(e);
        EXPECT_TRUE(WeaknessTriangle::Beats(w, e)) << WeaknessTriangle::ElementName(e);
        EXPECT_GT(WeaknessTriangle::GetElementEffectiveness(w, e), 1.0f);
    }
}

TEST(WeaknessTriangle, OutOfRangeElementHasNoLook) {
    // No element has this number, so each lookup has to answer with its empty value instead of
    // reading an entry.
    auto bad = static_cast<Element>(7);
    EXPECT_EQ(WeaknessTriangle::GetIcon(bad), nullptr);
    EXPECT_EQ(WeaknessTriangle::ElementToColor(bad), engine::Color::clear());
    EXPECT_EQ(WeaknessTriangle::ElementName(bad), "");
}

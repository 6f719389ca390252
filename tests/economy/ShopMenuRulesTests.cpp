// The token shop screen's pure rules: the double-drop roll and the countdown text.
#include <gtest/gtest.h>

#include "economy/ShopMenu.h"

namespace {

TEST(ShopMenuRules, ARollAboveSevenTenthsDoublesAndTheCountdownShowsTheHoursComponentOnly) {
    struct Roll {
        float roll;
        int multiplier;
    };
    // The threshold is exclusive: exactly 0.7 still pays once, and 0.70001 already pays double.
    for (Roll c : {Roll{0, 1}, Roll{0.5f, 1}, Roll{0.7f, 1}, Roll{0.70001f, 2}, Roll{1, 2}})
        EXPECT_EQ(ShopMenu::MultiplierFor(c.roll), c.multiplier) << c.roll;

    struct Span {
        double seconds;
        const char* text;
    };
    // Whole days fall out of the hours field, so 25.5 hours prints 01:30:00, and fractions of a
    // second are cut rather than rounded.
    for (Span c : {Span{14 * 3600.0, "14:00:00"}, Span{1, "00:00:01"}, Span{59.9, "00:00:59"},
                   Span{25 * 3600.0 + 30 * 60, "01:30:00"}})
        EXPECT_EQ(ShopMenu::FormatCountdown(platform::TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
}

}  // namespace

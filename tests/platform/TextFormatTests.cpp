/*
 * Checks number and text formatting at two levels. FormatValue is run over a table that pairs one
 * value and one format with the exact text expected, while Format is given whole strings with
 * numbered items, where escapes, alignment and malformed items come into play. The second test
 * also reads the engine's shared log, which it clears first so that only its own errors are
 * counted.
 */
#include <gtest/gtest.h>

#include "engine/util/Log.h"
#include "platform/TextFormat.h"

using namespace platform;

TEST(TextFormat, NumbersFormatAndRoundLikeDotNet) {
    struct Case {
        // The argument keeps its own type, which matters for the default text: 0.1f must give
        // "0.1", though the same float widened to double would need many more digits.
        FormatArg value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        // Custom formats round half away from zero.
        {49.6, "0", "50"},
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.4, "0", "0"},
        {1.005, "0.00", "1.01"},  // rounded to 15 significant digits first
        {2.675, "0.00", "2.68"},
        {3.14159f, "0.00", "3.14"},
        {7, "00", "07"},
        {123, "00", "123"},
        {5, "0.00", "5.00"},
        {59.99, "00", "60"},
        {0.25, "#.##", ".25"},
        {5.0, "#.##", "5"},
        {1234567, "#,0", "1,234,567"},
        {1234567.891, "#,0.0", "1,234,567.9"},
        {0.256, "0%", "26%"},
        {-5, "0;(0)", "(5)"},
        {42, "'x'0", "x42"},
        // Standard formats.
        {1234567.5, "N0", "1,234,568"},
        {1234.5, "N", "1,234.50"},
        {-1234, "N0", "-1,234"},
        {2.5, "F0", "3"},
        {0.125, "F2", "0.13"},
        {3.14159, "F1", "3.1"},
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {255, "X2", "FF"},
        {0.5, "P0", "50%"},
        // Default text: shortest digits that read back.
        {0.1f, "", "0.1"},
        {0.1, "", "0.1"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {1e15, "", "1E+15"},
        {1e14, "", "100000000000000"},
        {0.00001, "", "1E-05"},
        {0.0001, "", "0.0001"},
        {-12, "", "-12"},
        {true, "", "True"},
        {"text", "00", "text"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatValue(c.value, c.format), c.expected) << c.format;
}

TEST(TextFormat, CompositeItemsEscapesAlignmentAndBrokenItems) {
    EXPECT_EQ(Format("{0:0}:{1:00}:{2:00}", 1, 5, 9), "1:05:09");
    EXPECT_EQ(Format("stage {0}-{1}", 2, 3), "stage 2-3");
    EXPECT_EQ(Format("{1} of {0}, {1:0.00}", 10, 2.5), "2.5 of 10, 2.50");
    EXPECT_EQ(Format("{{literal}} {0}", "x"), "{literal} x");
    // A positive width pads on the left and a negative one on the right: 42 in five places gets
    // three spaces either way.
    EXPECT_EQ(Format("[{0,5}][{0,-5}]", 42), "[   42][42   ]");
    EXPECT_EQ(Format("no items"), "no items");

    engine::Log::ClearEntries();
    // Broken items are copied through unchanged while valid ones are still filled: with one
    // argument, {0} becomes "a" and {1} stays as written.
    EXPECT_EQ(Format("{0} and {1}", "a"), "a and {1}");
    EXPECT_EQ(Format("{x} {0", 1), "{x} {0");
    EXPECT_EQ(Format("a } b"), "a } b");
    // At least one error is expected for each of the three malformed strings above.
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Error), 3);
}

/*
 * Tests the table that gives each quality level its frame rate and texture reduction, held in
 * static lists indexed by level. Loading replaces those lists only when the whole table is valid;
 * otherwise it logs an error naming the source and the field and leaves them as they were.
 */
#include <gtest/gtest.h>

#include "core/QualitySettingsScreen.h"
#include "engine/Log.h"

class QualityLevels : public ::testing::Test {
protected:
    // The lists are static and outlive a test, so they are put back for the next one.
    void TearDown() override { QualitySettingsScreen::ResetStatics(); }
};

TEST_F(QualityLevels, ShippedTableGivesFrameRateAndTextureDetailPerLevel) {
    ASSERT_TRUE(QualitySettingsScreen::LoadLevels(QualitySettingsScreen::DefaultPath()));
    EXPECT_EQ(QualitySettingsScreen::targetFrameRates, (std::vector<int>{30, 30, 30, 60, 60}));
    // A higher number means coarser textures: the lowest level has 3 and the top two have 0.
    EXPECT_EQ(QualitySettingsScreen::qualityValue, (std::vector<int>{3, 2, 1, 0, 0}));
    EXPECT_EQ(QualitySettingsScreen::TargetFrameRateOf(1), 30);
    EXPECT_EQ(QualitySettingsScreen::TextureReductionOf(1), 2);
    EXPECT_EQ(QualitySettingsScreen::TargetFrameRateOf(3), 60);
    EXPECT_EQ(QualitySettingsScreen::TextureReductionOf(3), 0);
    EXPECT_EQ(QualitySettingsScreen::LevelCount(), 5);
}

TEST_F(QualityLevels, BadTableIsRejectedWhole) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The rates of 20 differ from those expected below, so a table taken over in part would show.
    // In the second table level 2 is out of range and level 4 lacks a field; the earlier one is
    // reported.
    const Case cases[] = {
        {R"({"levels": [{"name": "A", "targetFrameRate": 30, "textureReduction": 0}]})",
         "field 'levels': expected 5 levels, found 1"},
        {R"({"levels": [
            {"name": "A", "targetFrameRate": 20, "textureReduction": 3},
            {"name": "B", "targetFrameRate": 20, "textureReduction": 2},
            {"name": "C", "targetFrameRate": 20, "textureReduction": 9},
            {"name": "D", "targetFrameRate": 20, "textureReduction": 0},
            {"name": "E", "targetFrameRate": 20}]})",
         "record 'levels[2]': field 'textureReduction'"},
        {R"({"levels": [
            {"name": "A", "targetFrameRate": 20, "textureReduction": 3},
            {"name": "B", "targetFrameRate": 20, "textureReduction": 2},
            {"name": "C", "targetFrameRate": 20, "textureReduction": 1},
            {"name": "D", "targetFrameRate": 20, "textureReduction": 0},
            {"name": "E", "targetFrameRate": 20}]})",
         "record 'levels[4]': field 'textureReduction': missing"},
        {"[1, 2", "not valid JSON"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or an error from the case before could satisfy the search for the
        // file name.
        engine::Log::ClearEntries();
        EXPECT_FALSE(QualitySettingsScreen::LoadLevelsFromText(c.text, "data/quality.json"));
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.fragment)) << c.fragment;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "data/quality.json"));
        // No good table is loaded in this test, so these are the rates the lists hold by default.
        EXPECT_EQ(QualitySettingsScreen::targetFrameRates, (std::vector<int>{30, 30, 30, 60, 60}));
    }
}

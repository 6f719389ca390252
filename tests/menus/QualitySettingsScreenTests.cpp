/*
 * Loads the quality table through a data registry, checks the per-level frame rates and texture
 * reductions taken from it, and drives the selector that applies them to the device. Register must
 * come before loading, and TakeLevels then copies the loaded levels into static lists. Those lists
 * are shared by all screens and outlive a single registry. The selector test replaces the platform
 * with test doubles, so the applied values can be read back from the device.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "menus/QualitySettingsScreen.h"
#include "platform/Platform.h"

class QualityLevels : public ::testing::Test {
protected:
    void TearDown() override { engine::Engine::ResetForTests(); }
};

// Position in the lists is the level: level 1 reads 30 frames and reduction 2, level 3 reads 60
// and 0. A smaller reduction means more texture detail.
TEST_F(QualityLevels, ShippedTableGivesFrameRateAndTextureDetailPerLevel) {
    engine::DataRegistry data;
    QualitySettingsScreen::Register(data);
    ASSERT_TRUE(data.Load().Empty());
    ASSERT_TRUE(QualitySettingsScreen::TakeLevels(data));
    EXPECT_EQ(QualitySettingsScreen::targetFrameRates, (std::vector<int>{30, 30, 30, 60, 60}));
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
    // In turn: one level where five are needed, a reduction of 9 at index 2, a last level without
    // its reduction, and JSON that breaks off. The error has to name the field, or the file if it
    // can't be parsed.
    const Case cases[] = {
        {R"({"levels": [{"name": "A", "targetFrameRate": 30, "textureReduction": 0}]})", "field \"levels\""},
        {R"({"levels": [
            {"name": "A", "targetFrameRate": 20, "textureReduction": 3},
            {"name": "B", "targetFrameRate": 20, "textureReduction": 2},
            {"name": "C", "targetFrameRate": 20, "textureReduction": 9},
            {"name": "D", "targetFrameRate": 20, "textureReduction": 0},
            {"name": "E", "targetFrameRate": 20}]})",
         "record \"quality\", field \"levels[2].textureReduction\""},
        {R"({"levels": [
            {"name": "A", "targetFrameRate": 20, "textureReduction": 3},
            {"name": "B", "targetFrameRate": 20, "textureReduction": 2},
            {"name": "C", "targetFrameRate": 20, "textureReduction": 1},
            {"name": "D", "targetFrameRate": 20, "textureReduction": 0},
            {"name": "E", "targetFrameRate": 20}]})",
         "field \"levels[4].textureReduction\""},
        {"[1, 2", "quality.json: "},
    };
    for (const auto& c : cases) {
        // Cleared each turn so an error logged for an earlier text can't satisfy this one.
        engine::Log::ClearEntries();
        engine::DataRegistry data;
        QualitySettingsScreen::Register(data);
        data.LoadFromTexts({{"quality.json", c.text}});
        QualitySettingsScreen::TakeLevels(data);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.fragment)) << c.fragment;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "quality.json"));
        // A rejected text leaves the lists untouched. Even its valid rows, such as those with 20
        // frames, must not show up.
        EXPECT_EQ(QualitySettingsScreen::targetFrameRates, (std::vector<int>{30, 30, 30, 60, 60}));
    }
}

// The selector takes the engine's level and applies its frame rate and texture detail.
TEST_F(QualityLevels, SelectorAppliesTheEnginesLevel) {
    engine::Engine::ResetForTests();
    auto doubles = platform::Platform::InstallTestDoubles(::testing::TempDir());
    platform::Device& device = platform::Platform::Device();
    // Set before the screen exists, because the screen takes its first level from the device when
    // it starts.
    device.SetQualityLevel(1);
    auto* screen = engine::GameObject::Create("Quality")->AddComponent<QualitySettingsScreen>();
    std::vector<std::string> shown;
    // Subscribed before the first frame, so the text sent at the start is caught too and becomes
    // shown.front().
    screen->OnQualityTextChanged.Add([&](const std::string& t) { shown.push_back(t); });
    engine::Engine::StepFrames(1);

    EXPECT_EQ(QualitySettingsScreen::qualityIndex, 1);
    EXPECT_EQ(device.TargetFrameRate(), 30);
    EXPECT_EQ(device.MasterTextureLimit(), 2);
    EXPECT_TRUE(engine::Log::Contains("Current Quality set to: 1"));

    // Two steps lead from level 1 to 3, where the frame rate rises to 60 and the reduction drops
    // to 0.
    screen->SelectNext();
    screen->SelectNext();
    EXPECT_EQ(QualitySettingsScreen::qualityIndex, 3);
    EXPECT_EQ(device.TargetFrameRate(), 60);
    EXPECT_EQ(device.MasterTextureLimit(), 0);
    screen->SelectNext();
    screen->SelectNext();  // the engine keeps the level in range
    EXPECT_EQ(QualitySettingsScreen::qualityIndex, 4);
    // The index was held at 4, the last of five levels, so one step back gives 3. Had it run on to
    // 5, this would give 4.
    screen->SelectPrev();
    EXPECT_EQ(screen->selectedNameIndex, 3);
    EXPECT_EQ(shown.front(), "Low");
    EXPECT_EQ(shown.back(), "High");
    EXPECT_FALSE(QualitySettingsScreen::EffectsShown(5));
    EXPECT_TRUE(QualitySettingsScreen::EffectsShown());

    (void)doubles;
    // The doubles object lives until the end of the test, so both resets run while it still
    // exists.
    engine::Engine::ResetForTests();
    platform::Platform::Reset();
}

/*
 * Checks that repeated warnings are logged once, first through Log directly and then through the
 * sprite and clip registries. The log is shared, so each test clears its entries before counting.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

TEST(Log, WarningOnceSpeaksOncePerKey) {
    Log::ClearEntries();
    Log::WarningOnce("test|a", "first a");
    // The key decides, not the text: a new message under a used key is dropped.
    Log::WarningOnce("test|a", "second a");
    Log::WarningOnce("test|b", "first b");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "first a"));
    EXPECT_FALSE(Log::Contains("second a"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "first b"));
}

// A missing sprite and a missing audio clip of the same id are each told once, apart.
TEST(Log, MissingSpritesAndClipsWarnOncePerIdAndType) {
    DataRegistry data;
    Log::ClearEntries();
    // Four lookups give two warnings. Sharing one id shows that the type is part of what counts as
    // a repeat.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(&SpriteRegistry::Get("log_test_missing", data), &SpriteRegistry::Missing());
        EXPECT_EQ(AudioClipRegistry::Get("log_test_missing", data), nullptr);
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Sprite \"log_test_missing\" is not in sprites.json"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Audio clip \"log_test_missing\" is not in audio.json"));
}

}  // namespace

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "CommittedValues.h"
#include "StoreCrashHarness.h"
#include "TempFolder.h"
#include "engine/util/Log.h"
#include "platform/SqliteKeyValueStore.h"

using namespace platform;

TEST(SqliteKeyValueStore, ValuesSurviveReopenWithTypesAndDefaults) {
    TempFolder tmp;
    const std::string path = tmp / "preferences.db";
    {
        SqliteKeyValueStore store(path);
        ASSERT_TRUE(store.OnDisk());
        store.SetInt("ENERGY", 17);
        store.SetFloat("SETTINGSBGM", 0.25f);
        store.SetString("Stage completed flag", "set");
        store.SetString("quote'); DROP TABLE kv; --", "it's \"fine\"");
        store.SetString("empty", "");
        store.SetInt("SWITCH", 1);
        store.SetString("SWITCH", "now text");  // another type replaces the value
        store.SetInt("GONE", 1);
        store.DeleteKey("GONE");
        store.DeleteKey("NEVER");
    }
    SqliteKeyValueStore store(path);
    EXPECT_EQ(store.GetInt("ENERGY", 20), 17);
    EXPECT_FLOAT_EQ(store.GetFloat("SETTINGSBGM", 1.0f), 0.25f);
    EXPECT_EQ(store.GetString("Stage completed flag"), "set");
    EXPECT_EQ(store.GetString("quote'); DROP TABLE kv; --"), "it's \"fine\"");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("SWITCH"), "now text");
    EXPECT_EQ(store.GetInt("SWITCH", -1), -1);  // wrong type answers the default
    EXPECT_FLOAT_EQ(store.GetFloat("ENERGY", 1.0f), 1.0f);
    EXPECT_FALSE(store.HasKey("GONE"));
    EXPECT_EQ(store.GetInt("MISSING", 20), 20);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("ENERGY"));
    EXPECT_FALSE(store.HasKey("Stage completed flag"));
}

TEST(SqliteKeyValueStore, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string header(100, '\0');
    header.replace(0, 16, std::string("SQLite format 3\0", 16));
    const Case cases[] = {
        {"garbage", std::string(5000, 'x')},
        {"short header", header.substr(0, 40)},
        {"broken pages", header + std::string(8000, '\x5a')},
    };
    for (const auto& c : cases) {
        TempFolder tmp;
        const std::string path = tmp / "preferences.db";
        std::ofstream(path, std::ios::binary) << c.bytes;
        engine::Log::ClearEntries();
        SqliteKeyValueStore store(path);
        EXPECT_TRUE(store.OnDisk()) << c.name;
        EXPECT_FALSE(store.MovedAsidePath().empty()) << c.name;
        EXPECT_TRUE(std::filesystem::exists(store.MovedAsidePath())) << c.name;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "started a fresh store")) << c.name;
        store.SetInt("ENERGY", 3);
        EXPECT_EQ(store.GetInt("ENERGY"), 3) << c.name;
    }
}

// A frame's writes are read back at once by the store and reach other readers together, at the
// commit; a delete and a wipe too.
TEST(SqliteKeyValueStore, AFrameIsReadAtOnceAndReachesTheFileTogetherAtItsCommit) {
    TempFolder tmp;
    const std::string path = tmp / "preferences.db";
    SqliteKeyValueStore store(path);
    store.SetInt("ENERGY", 17);
    store.SetString("Stage completed flag", "set");
    EXPECT_EQ(store.GetInt("ENERGY"), 17);
    EXPECT_TRUE(store.HasKey("Stage completed flag"));
    EXPECT_EQ(CommittedValue(path, "ENERGY"), std::nullopt);
    store.CommitFrame();
    EXPECT_EQ(CommittedValue(path, "ENERGY"), "17");
    EXPECT_EQ(CommittedValue(path, "Stage completed flag"), "set");

    store.DeleteKey("ENERGY");
    store.SetInt("GEMS", 3);
    EXPECT_FALSE(store.HasKey("ENERGY"));
    EXPECT_EQ(CommittedValue(path, "ENERGY"), "17");
    store.Save();  // commits too
    EXPECT_EQ(CommittedValue(path, "ENERGY"), std::nullopt);
    EXPECT_EQ(CommittedValue(path, "GEMS"), "3");

    store.DeleteAll();
    store.SetInt("ENERGY", 20);
    store.CommitFrame();
    store.CommitFrame();  // nothing open: nothing to do
    EXPECT_EQ(CommittedValue(path, "GEMS"), std::nullopt);
    EXPECT_EQ(CommittedValue(path, "ENERGY"), "20");
}

// Every committed frame is kept whole and the frame in flight is kept whole or not at all.
TEST(SqliteKeyValueStore, KilledWriterKeepsEveryCommittedFrameWholeAndNoPartOfTheLast) {
    TempFolder tmp;
    const std::string path = tmp / "preferences.db";
    std::mt19937 rng(20260101);
    std::uniform_int_distribution<unsigned> delay(0, 30000);
    for (int round = 0; round < 50; ++round) {
        // Even rounds kill mid-writing; odd ones at any moment from the start, opening included.
        bool midWriting = round % 2 == 0;
        auto r = crashharness::RunRound(path, round, delay(rng), midWriting);
        ASSERT_TRUE(r.ok) << "round " << round << ": " << r.failure;
        if (midWriting) {
            EXPECT_GE(r.lastReported, 0) << "round " << round;
        }
    }
}

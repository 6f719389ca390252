#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <tuple>

#include "CommittedValues.h"
#include "FaultyVfs.h"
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

namespace {

// Runs `body` in a child process and gives its exit code (-1 when it did not exit).
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ClearEntries();
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteProgress(const std::string& path) {
    SqliteKeyValueStore store(path);
    for (int i = 0; i < 20; ++i) store.SetString("CHARACTERS" + std::to_string(i), std::string(100, 'c'));
    store.SetInt("ENERGY", 17);
    store.SetFloat("SETTINGSBGM", 0.25f);
}

void ExpectProgress(SqliteKeyValueStore& store, const std::string& what) {
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(store.GetString("CHARACTERS" + std::to_string(i)), std::string(100, 'c')) << what;
    EXPECT_EQ(store.GetInt("ENERGY"), 17) << what;
    EXPECT_FLOAT_EQ(store.GetFloat("SETTINGSBGM"), 0.25f) << what;
}

}  // namespace

// A fault that is not the file's own leaves it where it is, byte for byte: that run goes on in
// memory from a copy of the player's values, and the next start reads every value again.
TEST(SqliteKeyValueStore, FileIsKeptWhenTheFaultIsNotTheFiles) {
    struct Case {
        const char* name;
        std::function<void(const std::string&dir, const std::string&path)> before, after;
        bool limitFileSize;  // the child's writes meet a file-size limit (EFBIG)
    };
    const Case cases[] = {
        {"read-only file",
         [](const std::string& dir, const std::string& path) {
             ::chmod(dir.c_str(), 0777);  // so that the unprivileged child may enter
             ::chmod(path.c_str(), 0444);
         },
         [](const std::string&, const std::string& path) { ::chmod(path.c_str(), 0644); }, false},
        {"folder in place of -shm",
         [](const std::string&, const std::string& path) {
             std::filesystem::create_directory(path + "-shm");
         },
         [](const std::string&, const std::string& path) { std::filesystem::remove(path + "-shm"); }, false},
        {"write past a file-size limit", [](const std::string&, const std::string&) {},
         [](const std::string&, const std::string&) {}, true},
    };
    for (const Case& c : cases) {
        TempFolder tmp;
        const std::string path = tmp / "preferences.db";
        WriteProgress(path);
        const std::string before = Bytes(path);
        c.before(tmp.Path(), path);
        const int code = InChild([&] {
            // Root writes any file: the child drops to an ordinary user for the read-only case.
            if (::getuid() == 0 && !c.limitFileSize && std::string(c.name) == "read-only file" &&
                (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return 9;
            SqliteKeyValueStore store(path);
            if (c.limitFileSize) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{1024, 1024};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            store.SetInt("NEW", 5);
            store.CommitFrame();
            store.SetInt("NEW", 6);
            store.CommitFrame();
            const bool inMemoryWithTheValues = !store.OnDisk() && store.GetInt("ENERGY") == 17 &&
                                               store.GetInt("NEW") == 6 && store.MovedAsidePath().empty();
            if (!inMemoryWithTheValues) return 1;
            if (engine::Log::Contains(engine::LogLevel::Error, "not an error")) return 3;
            return engine::Log::Count(engine::LogLevel::Error) == 1 ? 0 : 2;
        });
        c.after(tmp.Path(), path);
        EXPECT_EQ(code, 0) << c.name
                           << " (1: not in memory with the values, 2: not one error line, 3: an error line "
                              "saying it is none)";
        EXPECT_TRUE(Bytes(path) == before) << c.name << ": the file changed";
        for (const auto& e : std::filesystem::directory_iterator(tmp.Path()))
            EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << c.name;
        SqliteKeyValueStore next(path);
        EXPECT_TRUE(next.OnDisk()) << c.name;
        ExpectProgress(next, c.name);
        EXPECT_FALSE(next.HasKey("NEW")) << c.name;
    }
}

TEST(SqliteKeyValueStore, RowsOutOfOrderAreFoundAtOpen) {
    TempFolder tmp;
    const std::string path = tmp / "preferences.db";
    {
        SqliteKeyValueStore store(path);
        for (int i = 100; i < 300; ++i) store.SetString("key" + std::to_string(i), "v");
    }
    // Two keys of one length swapped in place: every page is well formed (the quick check
    // passes), but the b-tree's order is broken.
    std::string bytes = Bytes(path);
    const std::size_t a = bytes.find("key110"), b = bytes.find("key220");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(a),
                     bytes.begin() + static_cast<std::ptrdiff_t>(a) + 6,
                     bytes.begin() + static_cast<std::ptrdiff_t>(b));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    engine::Log::ClearEntries();
    SqliteKeyValueStore store(path);
    EXPECT_FALSE(store.MovedAsidePath().empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "integrity check failed"));
    EXPECT_FALSE(store.HasKey("key100"));  // a fresh store
    EXPECT_TRUE(Bytes(store.MovedAsidePath()) == bytes);
}

TEST(SqliteKeyValueStore, WhatTheStartFindsIsNamed) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        bool othersSaved;
        const char* warning;
        bool movedAside;
    };
    const Case cases[] = {
        {"empty file", [](const std::string& p) { std::ofstream(p) << ""; }, false, "is empty", false},
        {"missing beside other saved files", [](const std::string&) {}, true,
         "is missing although the data folder holds other saved files", false},
        {"another program's file",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ann')", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         },
         false, "another program's SQLite file (table users)", true},
    };
    for (const Case& c : cases) {
        TempFolder tmp;
        const std::string path = tmp / "preferences.db";
        c.make(path);
        const std::string before = Bytes(path);
        engine::Log::ClearEntries();
        SqliteKeyValueStore store(path, c.othersSaved);
        EXPECT_TRUE(store.OnDisk()) << c.name;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, c.warning)) << c.name;
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0) << c.name;
        EXPECT_EQ(!store.MovedAsidePath().empty(), c.movedAside) << c.name;
        if (c.movedAside) {
            EXPECT_TRUE(Bytes(store.MovedAsidePath()) == before) << c.name;  // not written into
        }
    }
    TempFolder tmp;  // a fresh start says nothing
    engine::Log::ClearEntries();
    SqliteKeyValueStore fresh(tmp / "preferences.db");
    EXPECT_EQ(engine::Log::Entries().size(), 0u);
}

// Objects another tool adds beside the store's table do not make the player's file foreign.
TEST(SqliteKeyValueStore, ExtraObjectsBesideTheTableAreNamedAndLeftAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"ANALYZE", "table sqlite_stat1"},
        {"CREATE INDEX by_value ON kv(value)", "index by_value"},
        {"CREATE VIEW energy AS SELECT value FROM kv WHERE key = 'ENERGY'", "view energy"},
    };
    for (const auto& [sql, named] : cases) {
        TempFolder tmp;
        const std::string path = tmp / "preferences.db";
        WriteProgress(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        engine::Log::ClearEntries();
        {
            SqliteKeyValueStore store(path);
            EXPECT_TRUE(store.OnDisk()) << sql;
            EXPECT_TRUE(store.MovedAsidePath().empty()) << sql;
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, named)) << sql;
            EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0) << sql;
            ExpectProgress(store, sql);
            store.SetInt("ENERGY", 18);
        }
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type || ' ' || name = ?1",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, named, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 1) << sql << ": left alone";
        sqlite3_finalize(st);
        sqlite3_close(db);
        EXPECT_EQ(CommittedValue(path, "ENERGY"), "18") << sql;
    }
}

TEST(SqliteKeyValueStore, OneCopyAtATimeAndALockedFileLosesNothing) {
    TempFolder tmp;
    const std::string path = tmp / "preferences.db";
    auto store = std::make_unique<SqliteKeyValueStore>(path);
    {
        engine::Log::ClearEntries();
        SqliteKeyValueStore second(path);
        EXPECT_TRUE(second.InUseElsewhere());
        EXPECT_FALSE(second.OnDisk());
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "another copy of the game is using"));
        second.SetInt("ENERGY", 1);  // into its memory, not the file
    }
    EXPECT_FALSE(store->InUseElsewhere());

    // Another program holds the write lock: the write is kept, read back, and goes in with the next.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("HELD", 1);
    store->DeleteKey("NEVER");
    EXPECT_EQ(store->PendingWrites(), 2u);
    EXPECT_EQ(store->GetInt("HELD"), 1);
    EXPECT_TRUE(store->HasKey("HELD"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->SetInt("NEXT", 2);
    EXPECT_EQ(store->PendingWrites(), 0u);
    store.reset();
    SqliteKeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("HELD"), 1);
    EXPECT_EQ(reopened.GetInt("NEXT"), 2);
    EXPECT_FALSE(reopened.HasKey("ENERGY"));
}

// A lock file that cannot be used guards nothing: the store leaves the file alone, answers from
// a copy of it, and names the lock file for the app's refusal.
TEST(SqliteKeyValueStore, AnUnusableLockFileLeavesTheFileAlone) {
    TempFolder tmp;
    const std::string path = tmp / "preferences.db";
    WriteProgress(path);
    const std::string before = Bytes(path);
    std::filesystem::remove(path + ".lock");
    std::filesystem::create_directory(path + ".lock");
    engine::Log::ClearEntries();
    {
        SqliteKeyValueStore store(path);
        EXPECT_FALSE(store.OnDisk());
        EXPECT_FALSE(store.InUseElsewhere());
        EXPECT_EQ(store.LockProblem(), "the lock file " + path + ".lock cannot be used (Is a directory)");
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, store.LockProblem()));
        ExpectProgress(store, "from the copy");
        store.SetInt("ENERGY", 1);
        store.Save();
    }
    EXPECT_TRUE(Bytes(path) == before);
}

// The game's end (Save) gives held-back writes one longer wait; a lock that outlasts it is one
// error line, not two, and a lock released during it loses nothing.
TEST(SqliteKeyValueStore, SaveWaitsOnceForALockedFile) {
    for (const bool released : {true, false}) {
        TempFolder tmp;
        const std::string path = tmp / "preferences.db";
        auto store = std::make_unique<SqliteKeyValueStore>(path);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        engine::Log::ClearEntries();
        for (int frame = 0; frame < 3; ++frame) {
            store->SetInt("FRAME" + std::to_string(frame), frame);
            store->CommitFrame();
        }
        EXPECT_EQ(store->PendingWrites(), 3u);
        std::thread unlock;
        if (released)
            unlock = std::thread([other] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            });
        store->Save();
        if (unlock.joinable()) unlock.join();
        EXPECT_EQ(store->PendingWrites(), released ? 0u : 3u) << released;
        store.reset();
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), released ? 0 : 1) << released;
        if (!released) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        SqliteKeyValueStore reopened(path);
        EXPECT_EQ(reopened.HasKey("FRAME2"), released) << released;
    }
}

// A disk that fails every write for half a second right after a win: the store goes on from
// memory, tries the file again as frames commit, and once it takes writes every change since the
// failure is in it, in one go; a later write goes straight to the file again.
TEST(SqliteKeyValueStore, WritesThatFailForAWhileAreAllWrittenOnceTheFileTakesThemAgain) {
    TempFolder tmp;
    const std::string path = tmp / "preferences.db";
    double now = 0.0;
    SqliteKeyValueStore store(path, {false, faultyvfs::Name(), [&now] { return now; }});
    ASSERT_TRUE(store.OnDisk());
    store.SetInt("INVENTORY1", 100);
    store.SetInt("ENERGY", 20);
    store.SetString("STAGE1_1", "old");
    store.CommitFrame();

    engine::Log::ClearEntries();
    faultyvfs::Failing() = true;
    const int frames = 30;  // 0.5 s at 60 frames a second
    for (int frame = 0; frame <= frames; ++frame) {
        now = frame / 60.0;
        if (frame == 0) {
            store.SetInt("INVENTORY1", 575);  // the first win: coins
            store.SetString("STAGE1_1", "won");
        }
        if (frame == 20) {
            store.SetInt("INVENTORY0", 40);  // the second: gems, and a key deleted
            store.DeleteKey("ENERGY");
        }
        store.CommitFrame();
    }
    EXPECT_FALSE(store.OnDisk());
    EXPECT_EQ(store.GetInt("INVENTORY1"), 575);
    EXPECT_FALSE(store.HasKey("ENERGY"));
    EXPECT_EQ(CommittedValue(path, "INVENTORY1"), "100");
    EXPECT_EQ(store.HeldChanges(), 4u);

    faultyvfs::Failing() = false;
    for (int frame = frames + 1; frame < frames + 60 * 5 && !store.OnDisk(); ++frame) {
        now = frame / 60.0;
        store.CommitFrame();
    }
    EXPECT_TRUE(store.OnDisk());
    EXPECT_LE(now, 0.5 + 4.0);  // the back-off stays within a few seconds
    EXPECT_EQ(store.HeldChanges(), 0u);
    EXPECT_EQ(CommittedValue(path, "INVENTORY1"), "575");
    EXPECT_EQ(CommittedValue(path, "INVENTORY0"), "40");
    EXPECT_EQ(CommittedValue(path, "STAGE1_1"), "won");
    EXPECT_EQ(CommittedValue(path, "ENERGY"), std::nullopt);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "takes writes again; the 4 change(s)"));
    store.SetInt("TICKET", 7);
    store.CommitFrame();
    EXPECT_EQ(CommittedValue(path, "TICKET"), "7");

    // A file that never takes writes again: the game's end says how much is lost, once.
    faultyvfs::Failing() = true;
    store.SetInt("INVENTORY1", 900);
    store.CommitFrame();
    store.Save();
    faultyvfs::Failing() = false;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "1 change(s) since a failed write could not be"));
}

// A stage's result asks for a checkpoint: after its frame it is in the main file, out of reach
// of what later happens to the log. A log damaged or cut afterwards loses only the frames after
// the fault, and the start says how many.
TEST(SqliteKeyValueStore, ACheckpointedResultOutlivesADamagedLogWhichIsNamed) {
    struct Case {
        const char* name;
        std::function<void(std::string& wal)> harm;
        const char* says;
    };
    const Case cases[] = {
        {"two bytes flipped at 9,000",
         [](std::string& wal) {
             wal[9000] = static_cast<char>(wal[9000] ^ 0x5a);
             wal[9001] = static_cast<char>(wal[9001] ^ 0x5a);
         },
         "-wal is damaged; "},
        {"cut mid-frame", [](std::string& wal) { wal.resize(wal.size() - 100); }, "-wal is cut; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const std::string path = tmp / "preferences.db";
        SqliteKeyValueStore store(path);
        store.SetString("STAGE1_1", "won");
        store.Checkpoint();
        store.CommitFrame();
        for (int i = 0; i < 200 && !MainFileValue(path, "STAGE1_1"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(MainFileValue(path, "STAGE1_1"), "won");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the fold's connection closes
        for (int frame = 0; frame < 6; ++frame) {
            store.SetString("CHARACTERS" + std::to_string(frame), std::string(3000, 'c'));
            store.CommitFrame();
        }
        ASSERT_EQ(MainFileValue(path, "CHARACTERS5"), std::nullopt);  // only in the log

        // What a crash would leave, with the log harmed.
        TempFolder copy;
        const std::string copied = copy / "preferences.db";
        std::filesystem::copy_file(path, copied);
        std::string wal = Bytes(path + "-wal");
        ASSERT_GT(wal.size(), 12000u);
        c.harm(wal);
        std::ofstream(copied + "-wal", std::ios::binary) << wal;

        engine::Log::ClearEntries();
        SqliteKeyValueStore reopened(copied);
        EXPECT_TRUE(reopened.OnDisk());
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, c.says));
        EXPECT_TRUE(
            engine::Log::Contains(engine::LogLevel::Warning, "frame(s) from the fault on are dropped"));
        EXPECT_EQ(reopened.GetString("STAGE1_1"), "won");
        EXPECT_FALSE(reopened.HasKey("CHARACTERS5"));
    }

    // A log whole up to its end says nothing.
    TempFolder tmp;
    const std::string path = tmp / "preferences.db";
    {
        SqliteKeyValueStore store(path);
        store.SetInt("ENERGY", 3);
        store.CommitFrame();
        TempFolder copy;
        std::filesystem::copy_file(path, copy / "preferences.db");
        std::filesystem::copy_file(path + "-wal", copy / "preferences.db-wal");
        engine::Log::ClearEntries();
        SqliteKeyValueStore reopened(copy / "preferences.db");
        EXPECT_EQ(reopened.GetInt("ENERGY"), 3);
        EXPECT_EQ(engine::Log::Entries().size(), 0u);
    }
}

// A read is kept once SQLite has answered it: each change after it, on the file or on the copy
// in memory a failing file leaves, must be read back at once and after the commit.
TEST(SqliteKeyValueStore, AKeptReadFollowsEveryChangeToItsKey) {
    TempFolder tmp;
    const std::string path = tmp / "preferences.db";
    double now = 0.0;
    SqliteKeyValueStore store(path, {false, faultyvfs::Name(), [&now] { return now; }});
    store.SetInt("ENERGY", 20);
    store.SetFloat("SETTINGSBGM", 0.5f);
    store.SetString("STAGE1_1", "old");
    store.CommitFrame();
    using Reads = std::tuple<int, float, std::string, bool, int>;
    auto read = [&] {
        return Reads{store.GetInt("ENERGY", -1), store.GetFloat("SETTINGSBGM", -1.0f),
                     store.GetString("STAGE1_1", "none"), store.HasKey("NEW"), store.GetInt("NEW", -1)};
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        Reads expected;
        const char* energyInFile;  // null: the file is failing, or the key is gone
    };
    const Case cases[] = {
        {"set over a read key",
         [&] {
             store.SetInt("ENERGY", 19);
             store.SetString("STAGE1_1", "won");
         },
         {19, 0.5f, "won", false, -1},
         "19"},
        {"a key read as missing is set", [&] { store.SetInt("NEW", 3); }, {19, 0.5f, "won", true, 3}, "19"},
        {"another type", [&] { store.SetString("ENERGY", "x"); }, {-1, 0.5f, "won", true, 3}, "x"},
        {"deleted", [&] { store.DeleteKey("NEW"); }, {-1, 0.5f, "won", false, -1}, "x"},
        {"set while the file fails",
         [&] {
             faultyvfs::Failing() = true;
             store.SetFloat("SETTINGSBGM", 0.25f);
             store.SetInt("ENERGY", 5);
         },
         {5, 0.25f, "won", false, -1},
         nullptr},
        {"the file takes writes again",
         [&] {
             faultyvfs::Failing() = false;
             now += 10.0;
             store.SetInt("NEW", 4);
         },
         {5, 0.25f, "won", true, 4},
         "5"},
        {"wiped", [&] { store.DeleteAll(); }, {-1, -1.0f, "none", false, -1}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read();  // every key is kept before the change
        c.change();
        EXPECT_EQ(read(), c.expected);
        store.CommitFrame();
        EXPECT_EQ(read(), c.expected);
        if (c.energyInFile) {
            EXPECT_EQ(CommittedValue(path, "ENERGY"), c.energyInFile);
        }
    }
    EXPECT_TRUE(store.OnDisk());
    EXPECT_EQ(CommittedValue(path, "STAGE1_1"), std::nullopt);
}

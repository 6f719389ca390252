// Preference store write cost, with 500 keys of 200-byte records present and every set changing
// its record (an unchanged record costs SQLite nothing to write). Side by side in one run:
// - the store's sets, ten to a frame and committed with the frame, and the same with raw SQLite
//   (WAL, synchronous=NORMAL, one transaction of ten prepared upserts);
// - a commit after every set, and raw SQLite's single upsert in its own transaction;
// - a whole-file JSON store that rewrites every key on each set (temporary file + rename, with
//   and without an fsync before the rename), the usual mobile preference store.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "Anchors.h"
#include "engine/util/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

constexpr int kKeys = 500;
constexpr int kSetsPerFrame = 10;

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klonders-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

std::string Key(int i) {
    return "CHARACTERS" + std::to_string(i);
}

// A 200-byte record that differs from the one written before it.
struct Records {
    std::string text = std::string(200, 'r');
    long n = 0;
    const std::string& Next() {
        std::snprintf(text.data(), 21, "%020ld", ++n);
        text[20] = 'r';
        return text;
    }
};

// --- The store ----------------------------------------------------------------------------------

void RunStore(benchmark::State& state, int setsPerCommit) {
    engine::Log::SetEchoToStderr(false);
    auto dir = TempDir();
    {
        platform::SqliteKeyValueStore store(dir + "/preferences.db");
        Records records;
        for (int i = 0; i < kKeys; ++i) store.SetString(Key(i), records.Next());
        store.CommitFrame();
        int i = 0, pending = 0;
        for (auto _ : state) {
            store.SetString(Key(i), records.Next());
            i = (i + 7) % kKeys;
            if (++pending == setsPerCommit) {
                store.CommitFrame();
                pending = 0;
            }
        }
        store.CommitFrame();
    }
    std::filesystem::remove_all(dir);
}

void BM_StoreSetInFrame(benchmark::State& state) {
    RunStore(state, kSetsPerFrame);
}
BENCHMARK(BM_StoreSetInFrame)->Unit(benchmark::kMicrosecond);

void BM_StoreSetCommittedAlone(benchmark::State& state) {
    RunStore(state, 1);
}
BENCHMARK(BM_StoreSetCommittedAlone)->Unit(benchmark::kMicrosecond);

// --- Raw SQLite ---------------------------------------------------------------------------------

struct RawDb {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;

    explicit RawDb(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                           "excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    }
    ~RawDb() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        sqlite3_close(db);
    }
    static void Run(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) std::abort();
        sqlite3_reset(st);
    }
    void Set(const std::string& key, const std::string& value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        Run(upsert);
    }
};

void RunRaw(benchmark::State& state, int setsPerCommit) {
    auto dir = TempDir();
    {
        RawDb raw(dir + "/raw.db");
        Records records;
        RawDb::Run(raw.begin);
        for (int i = 0; i < kKeys; ++i) raw.Set(Key(i), records.Next());
        RawDb::Run(raw.commit);
        int i = 0, pending = 0;
        for (auto _ : state) {
            if (pending == 0 && setsPerCommit > 1) RawDb::Run(raw.begin);
            raw.Set(Key(i), records.Next());
            i = (i + 7) % kKeys;
            if (++pending == setsPerCommit) {
                if (setsPerCommit > 1) RawDb::Run(raw.commit);
                pending = 0;
            }
        }
        if (pending > 0) RawDb::Run(raw.commit);
    }
    std::filesystem::remove_all(dir);
}

void BM_RawSqliteSetInFrame(benchmark::State& state) {
    RunRaw(state, kSetsPerFrame);
}
BENCHMARK(BM_RawSqliteSetInFrame)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteUpsert(benchmark::State& state) {
    RunRaw(state, 1);
}
BENCHMARK(BM_RawSqliteUpsert)->Unit(benchmark::kMicrosecond);

// --- The whole-file JSON store ------------------------------------------------------------------

// The usual mobile preference store: a map in memory, written whole to one file on each set.
class JsonFileStore {
public:
    JsonFileStore(std::string path, bool fsync) : path_(std::move(path)), fsync_(fsync) {}
    void SetString(const std::string& key, const std::string& value) {
        values_[key] = value;
        Flush();
    }

private:
    void Flush() {
        nlohmann::json j = nlohmann::json::object();
        for (auto& [k, v] : values_) j[k] = v;
        std::string text = j.dump();
        std::string tmp = path_ + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) std::abort();
        if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
        if (fsync_) ::fsync(fd);
        ::close(fd);
        std::rename(tmp.c_str(), path_.c_str());
    }
    std::string path_;
    bool fsync_;
    std::map<std::string, std::string> values_;
};

void BM_JsonFileStoreSetString(benchmark::State& state) {
    auto dir = TempDir();
    {
        JsonFileStore store(dir + "/prefs.json", state.range(0) != 0);
        Records records;
        for (int i = 0; i < kKeys; ++i) store.SetString(Key(i), records.Next());
        int i = 0;
        for (auto _ : state) {
            store.SetString(Key(i), records.Next());
            i = (i + 7) % kKeys;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_JsonFileStoreSetString)->Arg(0)->Arg(1)->ArgName("fsync")->Unit(benchmark::kMicrosecond);

const bool kAnchored = bench::Compare("BM_StoreSetInFrame", "BM_RawSqliteSetInFrame") &&
                       bench::Compare("BM_StoreSetCommittedAlone", "BM_RawSqliteUpsert") &&
                       bench::Compare("BM_JsonFileStoreSetString/fsync:0", "BM_StoreSetInFrame") &&
                       bench::Compare("BM_JsonFileStoreSetString/fsync:1", "BM_StoreSetInFrame");

}  // namespace

BENCH_ANCHORED_MAIN()

// Preference store write cost: one SetString of a 200-byte record with 500 keys present,
// durable against a killed process when it returns. Side by side: a whole-file JSON store that
// rewrites every key on each set, at the same durability (temporary file + rename) and with an
// fsync before the rename.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/util/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

constexpr int kKeys = 500;
const std::string kRecord(200, 'r');

std::string TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klonders-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

std::string Key(int i) {
    return "CHARACTERS" + std::to_string(i);
}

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

void BM_SqliteSetString(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    auto dir = TempDir();
    {
        platform::SqliteKeyValueStore store(dir + "/preferences.db");
        for (int i = 0; i < kKeys; ++i) store.SetString(Key(i), kRecord);
        int i = 0;
        for (auto _ : state) {
            store.SetString(Key(i), kRecord);
            i = (i + 1) % kKeys;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteSetString)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_JsonFileStoreSetString(benchmark::State& state) {
    auto dir = TempDir();
    {
        JsonFileStore store(dir + "/prefs.json", state.range(0) != 0);
        for (int i = 0; i < kKeys; ++i) store.SetString(Key(i), kRecord);
        int i = 0;
        for (auto _ : state) {
            store.SetString(Key(i), kRecord);
            i = (i + 1) % kKeys;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_JsonFileStoreSetString)->Arg(0)->Arg(1)->ArgName("fsync")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

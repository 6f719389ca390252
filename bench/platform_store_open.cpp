// Opening the preference store at start-up with 500 keys of 200-byte records in it: the open,
// the integrity check of the whole file and the first read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/util/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

void BM_OpenStoreOf500Keys(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    std::string dir = (std::filesystem::temp_directory_path() / "klonders-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = dir + "/prefs.sqlite";
    {
        platform::SqliteKeyValueStore store(path);
        for (int i = 0; i < 500; ++i)
            store.SetString("CHARACTERS" + std::to_string(i), std::string(200, 'r'));
        store.Save();
    }
    for (auto _ : state) {
        platform::SqliteKeyValueStore store(path);
        benchmark::DoNotOptimize(store.GetString("CHARACTERS1"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenStoreOf500Keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

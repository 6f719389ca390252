// Crash check of the preference store, run by hand: 1,000 rounds of a writer of frames killed
// with SIGKILL at a random moment, each followed by an integrity check and a check that the store
// holds every committed frame whole and nothing of a frame it was not done committing.
// Usage: platform_store_crash [rounds] [seed]
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/StoreCrashHarness.h"

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 7u;
    engine::Log::SetEchoToStderr(false);
    std::string dir = (std::filesystem::temp_directory_path() / "klonders-crash-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return 2;
    const std::string path = dir + "/preferences.db";
    std::mt19937 rng(seed);
    std::uniform_int_distribution<unsigned> delay(0, 30000);
    int passed = 0, withWrites = 0;
    long long frames = 0;
    for (int round = 0; round < rounds; ++round) {
        auto r = crashharness::RunRound(path, round, delay(rng));
        if (!r.ok) {
            std::printf("round %d FAILED: %s\n", round, r.failure.c_str());
            continue;
        }
        ++passed;
        if (r.lastReported >= 0) ++withWrites;
        frames += r.lastReported + 1;
    }
    std::printf("%d of %d rounds passed (%d killed mid-writing, %lld committed frames checked)\n", passed,
                rounds, withWrites, frames);
    std::filesystem::remove_all(dir);
    return passed == rounds ? 0 : 1;
}

#pragma once
// What every arena benchmark starts and ends with: a fresh temporary data folder, the shipped design
// data, a reset engine with the platform's test doubles; all of it undone when it goes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "stage/ArenaScene.h"

class ArenaBenchSetup {
public:
    // Skips the benchmark with the reason when something is missing; check ok() before building.
    ArenaBenchSetup(benchmark::State& state, const char* folderPrefix) {
        engine::Log::SetEchoToStderr(false);
        dir_ = (std::filesystem::temp_directory_path() / (std::string(folderPrefix) + "-XXXXXX")).string();
        if (!::mkdtemp(dir_.data())) {
            dir_.clear();
            state.SkipWithError("no temporary folder");
            return;
        }
        std::string errors;
        if (!ArenaScene::LoadDesignData(&errors)) {
            state.SkipWithError(("design data: " + errors).c_str());
            return;
        }
        engine::Engine::ResetForTests();
        platform::Platform::InstallTestDoubles(dir_);
        ok_ = true;
    }
    ~ArenaBenchSetup() {
        engine::Engine::ResetForTests();
        platform::Platform::Reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    ArenaBenchSetup(const ArenaBenchSetup&) = delete;
    ArenaBenchSetup& operator=(const ArenaBenchSetup&) = delete;

    bool ok() const { return ok_; }

private:
    std::string dir_;
    bool ok_ = false;
};

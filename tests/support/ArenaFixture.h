#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/util/Log.h"
#include "support/ArenaScene.h"

// A fresh engine and save (platform test doubles over an empty temporary data folder), the
// shipped design data, and an arena built from ArenaOptions before each test. Override
// Options() to change the arena; call Rebuild() to build another one inside a test.
class ArenaFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual ArenaOptions Options() const { return {}; }
    // Resets the engine and builds a new arena from `options`.
    void Rebuild(const ArenaOptions& options);

    static void Step(int frames = 1) { ArenaScene::Step(frames); }
    template <class Pred>
    static bool StepUntil(Pred done, int maxFrames) {
        return ArenaScene::StepUntil(done, maxFrames);
    }

    // How many logged lines hold `text`.
    static int LogLines(const std::string& text) {
        const auto entries = engine::Log::Entries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const engine::LogEntry& e) {
            return e.message.find(text) != std::string::npos;
        }));
    }

    ArenaScene arena;

private:
    std::string dataPath_;
};

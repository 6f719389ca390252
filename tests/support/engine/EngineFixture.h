#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/util/Log.h"

// A fresh engine for each test: every scene, object, registry, routine, delayed call, clock and
// the random source are reset before and after, and the recorded log is cleared.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s unless told otherwise.
    static void Step(int frames = 1, float dt = 1.0f / 60.0f) { engine::Engine::StepFrames(frames, dt); }
    static bool LogHas(engine::LogLevel level, std::string_view fragment) {
        return engine::Log::Contains(level, fragment);
    }
};

// A shared record of calls, for tests that pin an order.
struct CallLog {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    void Clear() { lines.clear(); }
    std::string Joined(const char* sep = " ") const;
};

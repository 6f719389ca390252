#pragma once
#include <gtest/gtest.h>

#include <string>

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

    ArenaScene arena;

private:
    std::string dataPath_;
};

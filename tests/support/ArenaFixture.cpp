/*
 * Gives each test its own temporary save folder, the design data and a newly built arena, then
 * removes them.
 */
#include "support/ArenaFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

void ArenaFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klonders-arena-XXXXXX").string();
    // mkdtemp writes the real folder name over the X's, so the string must be writable.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataPath_ = pattern;
    std::string errors;
    ASSERT_TRUE(ArenaScene::LoadDesignData(&errors)) << errors;
    Rebuild(Options());
}

void ArenaFixture::Rebuild(const ArenaOptions& options) {
    engine::Engine::ResetForTests();
    platform::Platform::Reset();
    platform::Platform::InstallTestDoubles(dataPath_);
    engine::Log::ClearEntries();
    // The old scene's objects went with the engine reset, so it is replaced before building.
    arena = ArenaScene{};
    arena.Build(options);
}

void ArenaFixture::TearDown() {
    engine::Engine::ResetForTests();
    platform::Platform::Reset();
    std::error_code ec;
    // The path is empty if SetUp stopped early; the error code keeps a failed removal from
    // throwing.
    if (!dataPath_.empty()) std::filesystem::remove_all(dataPath_, ec);
}

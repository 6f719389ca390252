#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assembly/scenes/SceneData.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SortingLayers.h"
#include "engine/text/FontMetrics.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "sdl/SdlModule.h"
#include "support/engine/EngineFixture.h"

// A fresh engine and platform for each test, a temporary folder, and a way to run the built
// klonders executable with SDL's offscreen video and dummy audio. An app run in the test's own
// process draws with the SDL half linked into the test.
class AppFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::Platform::Reset();
        app::SdlSide::UseLinked(&app::LinkedSdlSide());
    }
    void TearDown() override {
        app::SdlSide::UseLinked(nullptr);
        EngineFixture::TearDown();
        platform::Platform::Reset();
        engine::DataRegistry::SetDesignDataDir("");
        engine::SortingLayers::Reset();
        SceneData::Main().Clear();
    }

    struct Run {
        int exitCode = -1;
        std::string output;  // stdout and stderr together
    };

    static std::string Quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }

    // SDL's offscreen video asked for by name: a window that draws with no display.
    static constexpr const char* kOffscreenVideo = "SDL_VIDEODRIVER=offscreen";
    // No display at all, and no video driver asked for.
    static constexpr const char* kNoDisplay = "-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY";

    // The executable with these arguments (each quoted), its output and exit code. Its default
    // data folder is inside the temporary folder; `video` is what env sets for SDL's video (and
    // anything else it should set). `exe` is another copy of the executable to run.
    Run RunApp(const std::vector<std::string>& args, const std::string& video = kOffscreenVideo,
               const std::string& exe = KLONDERS_APP_EXE) const {
        std::string cmd = "env " + video + " SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + Quote(temp_ / "xdg") +
                          " " + Quote(exe);
        for (const auto& a : args) cmd += " " + Quote(a);
        cmd += " 2>&1";
        Run r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf{};
        std::size_t n = 0;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
        const int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    // The test run's output folder (build/<preset>/tests/out).
    static std::string OutDir() {
        std::filesystem::create_directories(KLONDERS_TEST_OUT);
        return KLONDERS_TEST_OUT;
    }

    // A copy of the design data to break.
    std::string CopyOfData() {
        const std::string dir = temp_ / "data";
        std::filesystem::copy(KLONDERS_DATA_DIR, dir, std::filesystem::copy_options::recursive);
        return dir;
    }

    TempFolder temp_;
};

/*
 * Runs the built executable as a child process and judges it from outside, by exit code, printed
 * text and the files it leaves. The cases cover normal headless and windowed runs, refused design
 * data, a locked data folder, bad command lines and the loading of the SDL module. Exit code 0
 * stands for a good run, 1 for a start-up or run that met an error, and 2 for a command line or
 * script that is wrong. Tests pass their own player folder inside the temporary folder, so no
 * state carries over between them.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "AppFixture.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

// Adds the two checks the tests share: one on a written picture, one on the printed text.
class AppRunTest : public AppFixture {
protected:
    // A PNG of that size whose every pixel is opaque.
    static void ExpectOpaquePng(const std::string& path, int width, int height) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
        // RGBA32 fixes the byte order in memory whatever format the file had, so alpha is the
        // fourth byte of each pixel in the loop below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr) << SDL_GetError();
        EXPECT_EQ(rgba->w, width);
        EXPECT_EQ(rgba->h, height);
        // Counted first and checked once, so a bad picture gives one failure instead of one per
        // pixel.
        int translucent = 0;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are pitch bytes apart, which may be more than width * 4.
            const auto* row =
                static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                if (row[x * 4 + 3] != 255) ++translucent;
        }
        SDL_FreeSurface(rgba);
        EXPECT_EQ(translucent, 0) << "pixels not opaque in " << path;
    }
    // A case-sensitive substring search over stdout and stderr together, so it cannot tell which
    // stream a message came from.
    static bool Printed(const Run& r, const std::string& text) {
        return r.output.find(text) != std::string::npos;
    }
};

// The boot reaches the title well within the backend check's 15 s although headless frames
// run far faster than the backend's worker thread.
TEST_F(AppRunTest, HeadlessRunOfFramesExitsZeroAndLeavesTheBootScreenshot) {
    const std::string shot = OutDir() + "/boot.png";
    // A picture left by an earlier run would let this test pass even if the app wrote none,
    // because the output folder outlives the test.
    std::filesystem::remove(shot);
    // At 60 frames a second 120 frames last 2 s, so the screenshot at 1.5 s falls inside the run.
    Run r = RunApp({"--headless", "--frames", "120", "--data-dir", temp_ / "player", "--seed", "7",
                    "--screenshot", shot, "--at", "1.5"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Printed(r, "data folder: " + (temp_ / "player"))) << r.output;
    EXPECT_TRUE(Printed(r, "scene loaded: Initialization")) << r.output;
    EXPECT_TRUE(Printed(r, "scene loaded: Title Screen")) << r.output;
    EXPECT_TRUE(Printed(r, "ran 120 frames")) << r.output;
    ExpectOpaquePng(shot, 540, 960);
}

TEST_F(AppRunTest, EngineDemoSceneRunsByName) {
    // Gives the length in seconds instead of frames, and names a scene so the run does not depend
    // on the default one.
    Run r =
        RunApp({"--headless", "--seconds", "1", "--scene", "Engine Demo", "--data-dir", temp_ / "player"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Printed(r, "scene loaded: Engine Demo")) << r.output;
}

TEST_F(AppRunTest, BrokenDataFileStopsStartUpNamingFileRecordAndField) {
    const std::string data = CopyOfData();
    {
        // The inner scope closes the stream, which puts the text on disk before the app reads it.
        std::ofstream out(data + "/quality.json");
        out << R"({"levels": [{"name": "Low", "targetFrameRate": "fast", "textureReduction": 0}], "defaultLevel": 0})";
    }
    Run r = RunApp({"--headless", "--frames", "5", "--data-dir", temp_ / "player", "--design-data", data});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(Printed(r, "start-up stopped")) << r.output;
    EXPECT_TRUE(Printed(r, "quality.json")) << r.output;
    EXPECT_TRUE(Printed(r, "targetFrameRate")) << r.output;
    // The refusal has to come before any scene is loaded, not part way through the run.
    EXPECT_FALSE(Printed(r, "scene loaded")) << r.output;
}

// Start-up stops cleanly (exit 1, no abort) and names what is wrong.
TEST_F(AppRunTest, DesignDataRefusalsNameTheFileAndTheRecord) {
    struct Case {
        const char* file;
        const char* text;  // nullptr deletes the file
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"quality.json",
         "{\n  \"levels\": [{\"name\": \"Low\", \"targetFrameRate\": 1e400}]}",
         {"quality.json: not valid JSON at line 2, column 49: number overflow parsing '1e400'"}},
        {"animation/scene_flow.json", nullptr, {"record \"title_intro\"", "record \"notif\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case breaks a fresh copy, so the fault of one cannot show up in the next.
        const std::string data = CopyOfData();
        if (c.text)
            std::ofstream(data + "/" + c.file) << c.text;
        else
            std::filesystem::remove(data + "/" + c.file);
        Run r =
            RunApp({"--headless", "--frames", "5", "--data-dir", temp_ / "player", "--design-data", data});
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_TRUE(Printed(r, "start-up stopped")) << r.output;
        for (const std::string& s : c.says) EXPECT_TRUE(Printed(r, s)) << s << "\n" << r.output;
        // The copy always goes to the same folder and does not overwrite, so the next CopyOfData
        // would throw if this one were still there.
        std::filesystem::remove_all(data);
    }
}

TEST_F(AppRunTest, ASecondCopyOnTheSameDataFolderIsRefused) {
    const std::string player = temp_ / "player";
    std::filesystem::create_directories(player);
    // Held open in the test's own process until the test ends, so the child meets a live owner.
    // The folder has to exist first, as the database file is created in it.
    platform::SqliteKeyValueStore first(player + "/preferences.db");  // the copy already running
    Run r = RunApp({"--headless", "--frames", "5", "--data-dir", player});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(Printed(r, "another copy of the game is using the data folder " + player)) << r.output;
    // Falling back to preferences in memory would be the wrong answer here: the run is to stop,
    // with a single explanation.
    EXPECT_FALSE(Printed(r, "keeps its preferences in memory")) << "one thing said\n" << r.output;
    EXPECT_FALSE(Printed(r, "scene loaded")) << r.output;
}

// A folder where the lock file belongs would let two copies share the store unguarded.
TEST_F(AppRunTest, AnUnusableLockFileStopsStartUpNamingIt) {
    const std::string player = temp_ / "player";
    // Makes a directory with the lock file's name, so it cannot be opened as a file for writing.
    // The player folder is created along the way.
    std::filesystem::create_directories(player + "/preferences.db.lock");
    Run r = RunApp({"--headless", "--frames", "5", "--data-dir", player});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_TRUE(
        Printed(r, "start-up stopped: the lock file " + player + "/preferences.db.lock cannot be used"))
        << r.output;
    EXPECT_FALSE(Printed(r, "scene loaded")) << r.output;
    // No database may appear: the run must stop at the lock, before it opens the store.
    EXPECT_FALSE(std::filesystem::exists(player + "/preferences.db"));
}

TEST_F(AppRunTest, ErrorLineDuringTheRunMakesTheExitCodeOne) {
    // A screenshot under a regular file, or onto a full disk, cannot be written: an error line,
    // not a crash, and not a screenshot reported as written.
    std::ofstream(temp_ / "file") << "x";
    // The two paths fail at different moments: nothing can be created beneath a regular file,
    // while /dev/full opens normally and refuses the data when it is written.
    for (const std::string& shot : {temp_ / "file" + "/shot.png", std::string("/dev/full")}) {
        Run r =
            RunApp({"--headless", "--frames", "10", "--data-dir", temp_ / "player", "--screenshot", shot});
        EXPECT_EQ(r.exitCode, 1) << shot << "\n" << r.output;
        EXPECT_TRUE(Printed(r, "cannot write " + shot)) << r.output;
        // The failure changes the exit code only; the run still plays all its frames.
        EXPECT_TRUE(Printed(r, "ran 10 frames")) << r.output;
    }
}

// Exit code 2, and a message that says what is wrong.
TEST_F(AppRunTest, BadCommandLinesAndScriptsExitTwoSayingWhy) {
    const std::string player = temp_ / "player";
    const std::string missing = temp_ / "missing.txt";
    const std::string tooLong = temp_ / "too_long.txt";  // past the frame counter's reach
    std::ofstream(tooLong) << "0.5 tap 1 2\n40000000 tap 540 960\n";
    const std::string folder = temp_ / "scripts";
    std::filesystem::create_directories(folder);
    const std::string click = temp_ / "click.txt";
    std::ofstream(click) << "# the title has no such button\n0.2 click \"No Such Button\"\n";
    // Some values are well formed and still refused: 1e300 is a number but exceeds a day of
    // seconds, and 2026-02-30 has the right shape but no such day exists.
    const struct {
        std::vector<std::string> args;
        std::string says;
        std::string alsoSays;
    } cases[] = {
        {{"--headless", "--frames", "-3"}, "--frames needs", "usage:"},
        {{"--headless", "--size", "540"}, "--size needs", ""},
        {{"--headless", "--bogus"}, "unknown option \"--bogus\"", ""},
        {{"--headless", "--at", "2"}, "--at needs --screenshot", ""},
        {{"--headless", "--input", missing}, "missing.txt: cannot read", ""},
        {{"--headless", "--input", folder}, "scripts: a folder, not an input script", ""},
        {{"--headless", "--device", "toaster", "--data-dir", player},
         "unknown device profile \"toaster\" (phone, notched, punchhole, tablet)",
         ""},
        {{"--headless", "--frames", "3", "--scene", "Nowhere", "--data-dir", player},
         "no scene named \"Nowhere\"; the scenes are \"Initialization\", \"Title Screen\"",
         "\"Engine Demo\""},
        // The click ends the run on its frame (12 at 60 frames a second).
        {{"--headless", "--seconds", "1", "--data-dir", player, "--input", click},
         "click.txt:2: no active object \"No Such Button\" to click",
         "ran 13 frames"},
        {{"--headless", "--seconds", "1e300"}, "--seconds needs 0 to 86400 seconds", ""},
        {{"--headless", "--now", "2026-02-30 10:00"},
         "--now needs a date and time, \"2026-05-01 23:40\"",
         ""},
        {{"--headless", "--input", tooLong, "--data-dir", player},
         "too_long.txt:2: a time is at most 86400 seconds",
         ""},
    };
    for (const auto& c : cases) {
        Run r = RunApp(c.args);
        // An unknown device must be refused outright, without also claiming to fall back to the
        // phone profile.
        EXPECT_FALSE(Printed(r, "keeping phone")) << "one thing said\n" << r.output;
        EXPECT_EQ(r.exitCode, 2) << c.says << "\n" << r.output;
        EXPECT_TRUE(Printed(r, c.says)) << c.says << "\n" << r.output;
        EXPECT_TRUE(Printed(r, c.alsoSays)) << c.alsoSays << "\n" << r.output;
    }
}

TEST_F(AppRunTest, ScriptActionsPastTheRunAreWarnedAbout) {
    const std::string script = temp_ / "late.txt";
    // The run lasts 1 s. The tap at 0.2 fits, the hold begins in time but would end at 0.5 + 1.0 =
    // 1.5 s, and the last two actions lie wholly after the end.
    std::ofstream(script) << "0.2 tap 540 960\n"
                             "0.5 hold 540 960 1.0\n"  // its release would come after the run
                             "2.0 tap 100 100\n"
                             "3.0 screenshot \"late.png\"\n";
    Run r = RunApp({"--headless", "--seconds", "1", "--data-dir", temp_ / "player", "--input", script});
    // Actions left unplayed are warnings, so unlike error lines they keep the exit code at 0.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The trailing space matches the form of the warnings, where " at" follows the line number.
    EXPECT_FALSE(Printed(r, "late.txt:1 ")) << r.output;
    EXPECT_TRUE(Printed(r, "the run ends at 1.00 s, before " + script + ":2 at 0.50 s; not played in full"))
        << r.output;
    EXPECT_TRUE(Printed(r, script + ":3 at 2.00 s; not played in full: 2.0 tap 100 100")) << r.output;
    EXPECT_TRUE(Printed(r, script + ":4 at 3.00 s; no screenshot \"late.png\"")) << r.output;
}

TEST_F(AppRunTest, WindowOnTheOffscreenDriverRunsAndWritesWhatItShows) {
    const std::string shot = temp_ / "window.png";
    // Without --headless this opens a real window on the offscreen driver, and the picture must
    // take the window's size, not the 540x960 of the headless run.
    Run r =
        RunApp({"--frames", "20", "--data-dir", temp_ / "player", "--size", "270x480", "--screenshot", shot});
    // ASSERT, because after a failed run there is no picture worth examining.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Printed(r, "window: 270x480")) << r.output;
    ExpectOpaquePng(shot, 270, 480);
}

// Without a display a window would run unseen until killed: the run goes headless and says so.
TEST_F(AppRunTest, WithoutADisplayTheWindowRunsHeadlessAndSaysSo) {
    // Clears the display variables from the child's environment; on a desktop they would be
    // inherited and a window would open.
    Run r = RunApp({"--frames", "30", "--data-dir", temp_ / "player"}, kNoDisplay);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Printed(r, "no display")) << r.output;
    EXPECT_TRUE(Printed(r, "running headless instead")) << r.output;
    EXPECT_TRUE(Printed(r, "headless: ran 30 frames")) << r.output;
    EXPECT_FALSE(Printed(r, "window:")) << r.output;
}

// SDL comes in a module loaded from beside the executable, and only for a run that draws: a
// headless run maps none of it, and one that must draw without it stops at once naming the file.
TEST_F(AppRunTest, TheSdlModuleIsLoadedFromBesideTheExecutableAndOnlyToDraw) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(KLONDERS_APP_EXE).parent_path() / "libklonders_sdl.so";
    const fs::path bare = temp_ / "bare", broken = temp_ / "broken", planted = temp_ / "planted";
    for (const fs::path& dir : {bare, broken, planted}) {
        fs::create_directories(dir);
        // A hard link gives the executable a second home without copying it; a symbolic link could
        // resolve back to the build folder, where the module is present. Both paths must be on one
        // file system, or the call throws.
        fs::create_hard_link(KLONDERS_APP_EXE, dir / "klonders");
    }
    // The file exists but cannot be loaded, which must give "cannot load" and not "is missing".
    std::ofstream(broken / "libklonders_sdl.so") << "not a library";
    // Where a library search would look: the working folder and the library path.
    fs::create_directories(planted / "lib");
    fs::create_hard_link(built, planted / "lib" / "libklonders_sdl.so");
    // Together with the change of folder below, this offers a working module in both places a
    // search might try. The planted runs must still report it missing from beside the executable.
    const std::string planting = std::string(kOffscreenVideo) + " LD_LIBRARY_PATH=" + Quote(planted / "lib");
    const fs::path here = fs::current_path();
    // The child inherits this folder, so paths used from here on have to be absolute.
    fs::current_path(planted / "lib");

    const std::string shot = temp_ / "shot.png";
    const std::vector<std::string> headless = {"--headless", "--frames", "5", "--data-dir", temp_ / "player"};
    // The same headless run plus a screenshot, so drawing is the only difference between the two.
    std::vector<std::string> drawing = headless;
    drawing.insert(drawing.end(), {"--screenshot", shot});
    const std::vector<std::string> window = {"--frames", "5", "--data-dir", temp_ / "player"};
    // LD_DEBUG=files makes the dynamic loader report the libraries it handles on stderr, which
    // RunApp captures, so the output shows whether SDL was mapped.
    const std::string traced = std::string(kOffscreenVideo) + " LD_DEBUG=files";
    struct Case {
        std::string what, env;
        fs::path exe;
        std::vector<std::string> args;
        int exitCode;
        std::string printed;  // expected in the output
        bool sdlMapped;
    } cases[] = {
        {"headless, nothing drawn", traced, bare / "klonders", headless, 0, "headless: ran 5 frames", false},
        {"a screenshot, the module beside", traced, KLONDERS_APP_EXE, drawing, 0, "screenshot: " + shot,
         true},
        {"a screenshot, no module", planting, planted / "klonders", drawing, 1,
         (planted / "libklonders_sdl.so").string() + " is missing", false},
        {"a window, no module", planting, planted / "klonders", window, 1,
         (planted / "libklonders_sdl.so").string() + " is missing", false},
        {"a screenshot, a broken module", kOffscreenVideo, broken / "klonders", drawing, 1,
         "cannot load " + (broken / "libklonders_sdl.so").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Run r = RunApp(c.args, c.env, c.exe);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_TRUE(Printed(r, c.printed)) << r.output;
        if (c.env == traced) {
            // Checks both ways: the library must appear when drawing and be absent otherwise.
            // Untraced runs print no such list, so their sdlMapped is not looked at.
            EXPECT_EQ(Printed(r, "libSDL2-2.0.so"), c.sdlMapped) << r.output;
        }
        // A run that cannot draw stops before it sets anything up.
        if (c.exitCode != 0) {
            EXPECT_FALSE(Printed(r, "scene loaded")) << r.output;
        }
    }
    // The working folder belongs to the whole test process, so later tests would inherit the
    // change. The loop uses EXPECT, so failed checks still reach this line.
    fs::current_path(here);
}

}  // namespace

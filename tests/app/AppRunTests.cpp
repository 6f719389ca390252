#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "AppFixture.h"

namespace {

class AppRunTest : public AppFixture {};

// The boot reaches the title well within the backend check's 15 s although headless frames
// run far faster than the backend's worker thread.
TEST_F(AppRunTest, HeadlessRunOfFramesExitsZeroAndLeavesTheBootScreenshot) {
    const std::string shot = OutDir() + "/boot.png";
    std::filesystem::remove(shot);
    Run r = RunApp({"--headless", "--frames", "120", "--data-dir", temp_ / "player", "--seed", "7",
                    "--screenshot", shot, "--at", "1.5"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene loaded: Initialization"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("scene loaded: Title Screen"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
}

TEST_F(AppRunTest, EngineDemoSceneRunsByName) {
    Run r =
        RunApp({"--headless", "--seconds", "1", "--scene", "Engine Demo", "--data-dir", temp_ / "player"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene loaded: Engine Demo"), std::string::npos) << r.output;
    Run unknown =
        RunApp({"--headless", "--frames", "3", "--scene", "Nowhere", "--data-dir", temp_ / "player"});
    EXPECT_EQ(unknown.exitCode, 1) << unknown.output;
    EXPECT_NE(unknown.output.find("no scene named \"Nowhere\""), std::string::npos) << unknown.output;
}

TEST_F(AppRunTest, BrokenDataFileStopsStartUpNamingFileRecordAndField) {
    const std::string data = CopyOfData();
    {
        std::ofstream out(data + "/quality.json");
        out << R"({"levels": [{"name": "Low", "targetFrameRate": "fast", "textureReduction": 0}], "defaultLevel": 0})";
    }
    Run r = RunApp({"--headless", "--frames", "5", "--data-dir", temp_ / "player", "--design-data", data});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("start-up stopped"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("quality.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("targetFrameRate"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("scene loaded"), std::string::npos) << r.output;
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
        const std::string data = CopyOfData();
        if (c.text)
            std::ofstream(data + "/" + c.file) << c.text;
        else
            std::filesystem::remove(data + "/" + c.file);
        Run r =
            RunApp({"--headless", "--frames", "5", "--data-dir", temp_ / "player", "--design-data", data});
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find("start-up stopped"), std::string::npos) << r.output;
        for (const std::string& s : c.says)
            EXPECT_NE(r.output.find(s), std::string::npos) << s << "\n" << r.output;
        std::filesystem::remove_all(data);
    }
}

TEST_F(AppRunTest, ErrorLineDuringTheRunMakesTheExitCodeNonZero) {
    // A click on an object that is not there is an error line, not a crash.
    const std::string script = temp_ / "click.txt";
    std::ofstream(script) << "0.2 click \"No Such Button\"\n";
    Run r = RunApp({"--headless", "--seconds", "1", "--data-dir", temp_ / "player", "--input", script});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("No Such Button"), std::string::npos) << r.output;
}

TEST_F(AppRunTest, BadCommandLinesAreRefusedWithUsage) {
    const std::string missing = temp_ / "missing.txt";
    const std::string tooLong = temp_ / "too_long.txt";  // past the frame counter's reach
    std::ofstream(tooLong) << "0.5 tap 1 2\n40000000 tap 540 960\n";
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--frames", "-3"},
        {"--headless", "--size", "540"},
        {"--headless", "--bogus"},
        {"--headless", "--at", "2"},  // --at without --screenshot
        {"--headless", "--input", missing},
        {"--headless", "--device", "toaster", "--data-dir", temp_ / "player"},
        {"--headless", "--seconds", "1e300"},
        {"--headless", "--input", tooLong, "--data-dir", temp_ / "player"},
    };
    for (const auto& args : cases) {
        Run r = RunApp(args);
        EXPECT_EQ(r.exitCode, 2) << args.back() << "\n" << r.output;
    }
    Run r = RunApp({"--headless", "--input", tooLong, "--data-dir", temp_ / "player"});
    EXPECT_NE(r.output.find("too_long.txt:2: a time is at most 86400 seconds"), std::string::npos)
        << r.output;
}

TEST_F(AppRunTest, WindowOnTheOffscreenDriverRunsAndWritesWhatItShows) {
    const std::string shot = temp_ / "window.png";
    Run r =
        RunApp({"--frames", "20", "--data-dir", temp_ / "player", "--size", "270x480", "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 270);
    EXPECT_EQ(png->h, 480);
    SDL_FreeSurface(png);
}

}  // namespace

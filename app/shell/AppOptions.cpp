/*
 * Reads the argument list once from left to right, filling the options and returning the first
 * error as text, or nothing when the line is good. An option with a value takes the next argument
 * and has it checked at once, while the rules between options are tested after the loop, so their
 * order on the line does not matter. When an option is repeated the last value stands. Fields may
 * already have been changed when an error comes back, so they count only after success.
 */
#include "shell/AppOptions.h"

#include <charconv>

#include "shell/DeviceClock.h"
#include "shell/InputScript.h"
#include "shell/NumberText.h"

namespace app {

namespace {

// Accepts a string only when all of it is a decimal int: "12" and "-3" pass, while "", "12x", "
// 12", "+12" and a number too big for int fail. Negative numbers get through, so callers check the
// range themselves.
bool ParseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::optional<std::string> AppOptions::Parse(const std::vector<std::string>& args, AppOptions& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: "--input --headless" names a file called
        // "--headless".
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--size") {
            if (!value(v)) return "--size needs WxH";
            const auto x = v.find('x');
            int w = 0, h = 0;
            // "540x960" splits at the first x into 540 and 960. "540x" fails on its empty second
            // half and "540x960x2" on "960x2". The fields are set only once both sides have
            // passed.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 8192 || h > 8192)
                return "--size needs WxH with each side 16 to 8192, not \"" + v + "\"";
            o.windowWidth = w;
            o.windowHeight = h;
            o.sizeGiven = true;
        } else if (a == "--frames") {
            // Zero is a valid count. Refusing negatives also keeps a typed -1 from passing for the
            // default that means not set.
            if (!value(v) || !ParseInt(v, o.frames) || o.frames < 0)
                return "--frames needs a count of 0 or more";
        } else if (a == "--seconds") {
            if (!value(v) || !ParseFiniteDouble(v, o.seconds) || o.seconds < 0 ||
                o.seconds > InputScript::kMaxSeconds)
                return "--seconds needs 0 to 86400 seconds";
        } else if (a == "--at") {
            if (!value(v) || !ParseFiniteDouble(v, o.screenshotAt) || o.screenshotAt < 0 ||
                o.screenshotAt > InputScript::kMaxSeconds)
                return "--at needs 0 to 86400 seconds";
        } else if (a == "--seed") {
            // Parsed into a local first, so the optional stays empty unless a whole number was
            // read; negative seeds are accepted.
            int seed = 0;
            if (!value(v) || !ParseInt(v, seed)) return "--seed needs a whole number";
            o.seed = seed;
        } else if (a == "--quality") {
            if (!value(v) || !ParseInt(v, o.quality) || o.quality < 0 || o.quality > 4)
                return "--quality needs a level from 0 to 4";
        } else if (a == "--input") {
            if (!value(o.inputFile)) return "--input needs a file";
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return "--screenshot needs a file";
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return "--data-dir needs a folder";
        } else if (a == "--design-data") {
            if (!value(o.designDataDir)) return "--design-data needs a folder";
        } else if (a == "--scene") {
            if (!value(o.scene)) return "--scene needs a scene name";
        } else if (a == "--stage") {
            if (!value(o.stage)) return "--stage needs a stage id";
        } else if (a == "--difficulty") {
            if (!value(v) || (v != "EASY" && v != "HARD")) return "--difficulty needs EASY or HARD";
            o.difficulty = v == "EASY" ? 0 : 2;
            o.difficultyGiven = true;
        } else if (a == "--arena") {
            if (!value(o.arena)) return "--arena needs a setup name";
        } else if (a == "--now") {
            platform::DateTime now;
            if (!value(v) || !DeviceClock::ParseDateTime(v, now))
                return "--now needs a date and time, \"2026-05-01 23:40\" (or with :ss, or a date alone)";
            o.now = now;
        } else if (a == "--device") {
            if (!value(o.deviceProfile)) return "--device needs a profile name";
        } else {
            // Stray words end here too, as does "--size=540x960", because a value has to be an
            // argument of its own.
            return "unknown option \"" + a + "\"";
        }
    }
    // The default of -1 marks an absent --at, so 0 counts as given and needs a screenshot file as
    // well.
    if (o.screenshotAt >= 0 && o.screenshotFile.empty()) return "--at needs --screenshot";
    // Difficulty 0 is both the default and EASY, so the number cannot show whether the option was
    // used; the separate flag does.
    if (o.difficultyGiven && o.stage.empty()) return "--difficulty needs --stage";
    if (!o.stage.empty() && !o.scene.empty()) return "--stage starts from the title; it takes no --scene";
    return std::nullopt;
}

// This text repeats defaults and ranges that are held elsewhere, such as 540x960 and the 5 seconds
// of kDefaultHeadlessSeconds, so a change to those has to be made here too.
std::string AppOptions::Usage() {
    return "usage: klonders [options]\n"
           "  --headless          no window: fixed frame time, as fast as it can\n"
           "  --size WxH          window size (default half the device screen: 540x960)\n"
           "  --frames N          headless: stop after N frames\n"
           "  --seconds S         headless: stop after S seconds of game time (default 5)\n"
           "  --input FILE        play an input script (see README)\n"
           "  --screenshot FILE   write a PNG of what the window shows\n"
           "  --at S              ... at S seconds of game time (default: the last frame)\n"
           "  --seed N            seed the random source\n"
           "  --data-dir DIR      the player's data folder (default $XDG_DATA_HOME/klonders)\n"
           "  --design-data DIR   the design data folder (default the source tree's data/)\n"
           "  --scene NAME        the first scene (default \"Initialization\", or the engine demo)\n"
           "  --arena NAME        with --scene Arena: a practice setup of data/arena.json\n"
           "  --stage ID          start that stage (a stages.json id) with the starting klonder\n"
           "  --difficulty D      with --stage: EASY (default) or HARD\n"
           "  --device NAME       device profile: phone, notched, punchhole, tablet\n"
           "  --quality N         quality level 0..4 (sets the frame rate)\n"
           "  --now \"DATE TIME\"   start the device clock there (\"2026-05-01 23:40\"); it runs on with the "
           "game\n"
           "  --verbose           print info log lines too (not the per-hit developer lines)\n";
}

}  // namespace app

/*
 * Turns script text into a checked, sorted list of actions. Load reads a file and hands it to
 * Parse, which splits each line into words, looks the verb up in a table and lets the verb's own
 * branch or the shared number path fill one InputAction. A block counter, raised by each wait,
 * ties lines to their block and leads the final sort. The first bad line ends the parse with no
 * script at all.
 */
#include "shell/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "shell/DeviceClock.h"
#include "shell/NumberText.h"

namespace app {

namespace {

// Splits a line into words; "double quoted" words may hold spaces.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A # or a quote has its meaning only where a word starts: hub#2 stays one word.
        if (line[i] == '#') break;
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            // The quotes are dropped, and "" gives an empty word, which is why the branches in
            // Parse test their names for being empty.
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    using Kind = InputAction::Kind;
    // Verb -> kind, the count of numbers it needs, and the count it may take.
    struct Shape {
        Kind kind;
        int required, optional;
    };
    // Verbs with 0, 0 read their own words further down, except back, which goes through the
    // number path and takes none. The `wait line` form has no entry: it starts as Wait and changes
    // kind once its second word is read.
    static const std::map<std::string, Shape> shapes = {
        {"tap", {Kind::Tap, 2, 1}},
        {"hold", {Kind::Hold, 3, 1}},
        {"drag", {Kind::Drag, 5, 1}},
        {"flick", {Kind::Flick, 4, 2}},
        {"down", {Kind::Down, 2, 1}},
        {"move", {Kind::Move, 2, 1}},
        {"up", {Kind::Up, 2, 1}},
        {"back", {Kind::Back, 0, 0}},
        {"keys", {Kind::Keys, 0, 0}},
        {"click", {Kind::Click, 0, 0}},
        {"screenshot", {Kind::Screenshot, 0, 0}},
        {"clock", {Kind::Clock, 0, 0}},
        {"wait", {Kind::Wait, 0, 0}},
    };
    InputScript script;
    script.fileName_ = fileName;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int block = 0;
    double blockLatest = 0;  // the latest time of a line so far in this block
    int latestLine = 0;
    // Holds lineNo by reference, so the message names the line being read at the time of the call.
    // It returns nullopt so that a caller can report and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Load opens the file in binary, so lines ending in CR LF still carry the CR here. Left
        // in, it would end up in the text kept for printing.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string why;
        if (!Tokenize(line, words, why)) return fail(why);
        // Blank and comment lines are skipped only after lineNo was raised, so reported numbers
        // match the file.
        if (words.empty()) continue;
        InputAction a;
        a.line = lineNo;
        // At least one word was found, so the search cannot come back empty.
        a.text = line.substr(line.find_first_not_of(" \t"));
        if (!ParseFiniteDouble(words[0], a.time) || a.time < 0)
            return fail("expected a time in seconds, not \"" + words[0] + "\"");
        if (a.time > kMaxSeconds)
            return fail("a time is at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds");
        if (words.size() < 2) return fail("expected an action after the time");
        auto shape = shapes.find(words[1]);
        if (shape == shapes.end())
            return fail("unknown action \"" + words[1] +
                        "\" (tap, hold, drag, flick, down, move, up, back, keys, click, screenshot, clock, "
                        "wait)");
        a.kind = shape->second.kind;
        a.block = block;
        // Only a strictly later time replaces the record, so latestLine names the first line that
        // reached it. Waits are left out, as they are checked against it.
        if (a.kind != Kind::Wait && a.time > blockLatest) {
            blockLatest = a.time;
            latestLine = lineNo;
        }
        if (a.kind == Kind::Wait) {
            const bool byLine = words.size() >= 3 && words[2] == "line";
            // The index of the name or text. For `wait line "Victory:" 60` it is 3, with the limit
            // at 4, so four or five words are accepted.
            const std::size_t at = byLine ? 3 : 2;
            if (words.size() < at + 1 || words.size() > at + 2 || words[at].empty())
                return fail(
                    "wait needs an object name or line and a text, and may take a limit in seconds, e.g. "
                    "wait "
                    "\"Continue Button\", wait line \"Victory:\" 60");
            if (byLine) a.kind = Kind::WaitLine;
            a.name = words[at];
            a.duration = kDefaultWaitSeconds;
            if (words.size() == at + 2 && (!ParseFiniteDouble(words[at + 1], a.duration) || a.duration <= 0 ||
                                           a.duration > kMaxSeconds))
                return fail("a wait's limit is more than 0 and at most " +
                            std::to_string(static_cast<int>(kMaxSeconds)) + " seconds, not \"" +
                            words[at + 1] + "\"");
            // With a tap at 2.0 above it, a wait at 1.5 is refused. This and the sort's tie rule
            // make the wait the last action of its block.
            if (a.time < blockLatest)
                return fail("a wait comes after the lines above it in its block, and line " +
                            std::to_string(latestLine) + " is later");
            script.actions_.push_back(std::move(a));
            // Raised after the wait is stored, so the wait belongs to the block it ends. The
            // latest time goes back to 0 because the next block counts its times from its own
            // start.
            ++block;
            blockLatest = 0;
            latestLine = 0;
            continue;
        }
        if (a.kind == Kind::Click) {
            if (words.size() != 3 || words[2].empty())
                return fail("click needs one object name, e.g. click \"Play Button\"");
            a.name = words[2];
            script.actions_.push_back(std::move(a));
            continue;
        }
        if (a.kind == Kind::Keys) {
            const char* usage =
                "keys needs key names joined by + and may take a hold in seconds, e.g. keys "
                "LeftShift+C, keys LeftShift+C 0.5";
            if (words.size() < 3 || words.size() > 4) return fail(usage);
            std::size_t start = 0;
            // Cuts at each plus: in LeftShift+C the first is at 9, giving LeftShift, then the
            // search resumes at 10, finds none and takes C to the end.
            while (true) {
                const std::size_t plus = words[2].find('+', start);
                const std::string name =
                    words[2].substr(start, plus == std::string::npos ? plus : plus - start);
                const auto key = engine::KeyCodeFromName(name);
                if (!key) return fail("\"" + name + "\" is not a key name (LeftShift, C, Alpha1, F5, ...)");
                a.keys.push_back(*key);
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
            // Unlike a wait's limit, a hold of 0 is accepted; the player still keeps the keys down
            // for one frame.
            if (words.size() == 4 &&
                (!ParseFiniteDouble(words[3], a.duration) || a.duration < 0 || a.duration > kMaxSeconds))
                return fail("a hold is at least 0 and at most " +
                            std::to_string(static_cast<int>(kMaxSeconds)) + " seconds, not \"" + words[3] +
                            "\"");
            script.actions_.push_back(std::move(a));
            continue;
        }
        if (a.kind == Kind::Screenshot) {
            if (words.size() != 3 || words[2].empty())
                return fail("screenshot needs one file name, e.g. screenshot \"hub.png\"");
            a.name = words[2];
            script.actions_.push_back(std::move(a));
            continue;
        }
        if (a.kind == Kind::Clock) {
            if (words.size() != 3 || !DeviceClock::ParseShift(words[2], a.shift))
                return fail(
                    "clock needs a signed span: a number and d, h, m or s, e.g. clock +8h, +30m, "
                    "+90s, -1d, +1h30m");
            script.actions_.push_back(std::move(a));
            continue;
        }
        // What gets here takes numbers only, so any word that is not one is refused before the
        // count is looked at.
        std::vector<double> n;
        for (std::size_t i = 2; i < words.size(); ++i) {
            double v = 0;
            if (!ParseFiniteDouble(words[i], v)) return fail("expected a number, not \"" + words[i] + "\"");
            n.push_back(v);
        }
        const int count = static_cast<int>(n.size());
        // For flick this is 4 to 6. It also guarantees the coordinates and required durations that
        // the switch below reads by index.
        if (count < shape->second.required || count > shape->second.required + shape->second.optional)
            return fail(words[1] + " takes " + std::to_string(shape->second.required) +
                        (shape->second.optional
                             ? " to " + std::to_string(shape->second.required + shape->second.optional)
                             : std::string()) +
                        " numbers");
        auto finger = [&](std::size_t at) -> bool {
            // A finger left out is no error: the action keeps finger 0. The range and whole-number
            // tests come before the cast, so 1.5 is refused and not cut to 1.
            if (n.size() <= at) return true;
            if (n[at] < 0 || n[at] > 9 || n[at] != std::floor(n[at])) return false;
            a.finger = static_cast<int>(n[at]);
            return true;
        };
        auto point = [&](std::size_t at) {
            return engine::Vector2(static_cast<float>(n[at]), static_cast<float>(n[at + 1]));
        };
        switch (a.kind) {
            case Kind::Tap:
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
                a.from = a.to = point(0);
                if (!finger(2)) return fail("a finger is a whole number from 0 to 9");
                break;
            case Kind::Hold:
                a.from = a.to = point(0);
                a.duration = n[2];
                if (!finger(3)) return fail("a finger is a whole number from 0 to 9");
                break;
            case Kind::Drag:
                a.from = point(0);
                a.to = point(2);
                a.duration = n[4];
                if (!finger(5)) return fail("a finger is a whole number from 0 to 9");
                break;
            case Kind::Flick:
                a.from = point(0);
                a.to = point(2);
                // The fifth number is the duration and the sixth the finger, so a flick can name a
                // finger only when it also gives its duration: 540 600 540 1400 0.2 1.
                a.duration = count > 4 ? n[4] : 0.1;
                if (!finger(5)) return fail("a finger is a whole number from 0 to 9");
                break;
            default:
                break;
        }
        // Checked once for hold, drag and flick; the other kinds that reach this line still have
        // 0.
        if (a.duration < 0) return fail("a duration cannot be negative");
        if (a.duration > kMaxSeconds)
            return fail("a duration is at most " + std::to_string(static_cast<int>(kMaxSeconds)) +
                        " seconds");
        script.actions_.push_back(std::move(a));
    }
    // Lines may be written out of time order within a block. The block is compared first because
    // times start again in each one: a tap at 0.5 in block 1 must come after a wait at 5.0 in
    // block 0. The player relies on this order to start actions as a growing prefix.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const InputAction& x, const InputAction& y) {
                         if (x.block != y.block) return x.block < y.block;
                         // A block's wait ends it: what starts with it goes first.
                         if (x.time != y.time) return x.time < y.time;
                         return !x.IsWait() && y.IsWait();
                     });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // A folder opens as a stream on some systems and reads as an empty script.
    std::error_code ec;
    // The error_code form does not throw. For a path that does not exist it gives false, and the
    // failed open below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": a folder, not an input script";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the input script";
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return Parse(s.str(), path, error);
}

// Walks the sorted actions, adding up wait times as block starts. A tap at 1, a wait at 2 and then
// a hold at 0.5 for 0.6 s give 2 + 0.5 + 0.6 = 3.1. A wait's limit is not counted.
double InputScript::EndTime() const {
    double start = 0, end = 0;  // of the block
    for (const InputAction& a : actions_) {
        if (a.IsWait()) {
            start += a.time;  // met at once
            // The maximum is kept across blocks, since a 10 s hold begun before a wait at 2
            // outlasts that wait.
            end = std::max(end, start);
            continue;
        }
        end = std::max(end, start + a.time + a.duration);
    }
    return end;
}

}  // namespace app

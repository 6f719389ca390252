#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/util/Math.h"
#include "platform/DateTime.h"

namespace app {

// An input script for headless runs, one action a line:
//
//   # comment
//   0.5  tap 540 960            finger 0 down and up the next frame ([finger] may follow)
//   0.8  hold 540 960 0.6       down, up 0.6 s later
//   1.0  drag 100 200 400 200 0.3   down at the first point, moving to the second over 0.3 s
//   1.5  flick 540 600 540 1400     a quick drag (0.1 s unless a duration follows)
//   2.0  down 300 300 1 / move 320 300 1 / up 320 300 1   single finger events
//   2.5  back                   the back key (Escape)
//   2.7  keys LeftShift+C [HOLD] keys down together in that order, up HOLD s later (one frame
//                               unless given); names as engine::KeyCodeFromName reads them
//   3.0  click "Play Button"    a tap on the centre of the active object of that name
//   3.5  screenshot "hub.png"   writes what the window shows (path as given)
//   4.0  clock +8h              moves the device clock (+30m, +90s, -1d, +1h30m; see DeviceClock)
//   5.0  wait "Continue Button" [LIMIT]   until that object is active and takes a tap
//   0.0  wait line "Victory:" [LIMIT]     until a printed line holds the text
//
// Times are seconds of game time from the start of the line's block: the first block starts on
// the first frame, and each wait ends a block, the next starting on the frame the wait is met.
// A wait starts at its time and fails the run when its limit (kDefaultWaitSeconds unless a
// number follows) passes first. Its time is not before the times of the lines above it in its
// block. Positions are pixels of the logical screen (1080 x 1920 on the default phone), origin
// bottom-left, y up, as the engine's input. Times, durations and limits are at most
// InputScript::kMaxSeconds.
struct InputAction {
    enum class Kind {
        Tap,
        Hold,
        Drag,
        Flick,
        Down,
        Move,
        Up,
        Back,
        Keys,
        Click,
        Screenshot,
        Clock,
        Wait,
        WaitLine
    };
    Kind kind = Kind::Tap;
    double time = 0;  // from the start of its block
    engine::Vector2 from, to;
    double duration = 0;  // a wait: its limit
    int finger = 0;
    std::string name;                   // click, wait: the object; screenshot: the file; wait line: the text
    platform::TimeSpan shift;           // clock: how far it moves
    std::vector<engine::KeyCode> keys;  // keys: in the order they go down
    int block = 0;                      // the waits above it
    int line = 0;
    std::string text;  // the line as written, for what the run prints
    bool IsWait() const { return kind == Kind::Wait || kind == Kind::WaitLine; }
};

class InputScript {
public:
    // Times and durations beyond one day of game time are refused: a run that long is a typo,
    // and the frame counts they give must stay well inside an int at any frame rate.
    static constexpr double kMaxSeconds = 86400.0;
    // How long a wait waits unless its line says.
    static constexpr double kDefaultWaitSeconds = 30.0;

    // Parses a script; on a bad line returns nothing and sets `error` to "FILE:LINE: why".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName,
                                            std::string& error);
    // A folder or a file that cannot be read is refused like a bad line.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // By block, then in time order (lines of one time keep their order; a block's wait is last).
    const std::vector<InputAction>& actions() const { return actions_; }
    int blocks() const { return actions_.empty() ? 0 : actions_.back().block + 1; }
    // The name it was parsed under, for "FILE:LINE: why" messages.
    const std::string& fileName() const { return fileName_; }
    // When the last action is over, if every wait is met as soon as it starts.
    double EndTime() const;

private:
    std::vector<InputAction> actions_;
    std::string fileName_;
};

}  // namespace app

#pragma once
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "shell/InputScript.h"

namespace app {

// Plays an input script into the engine's input queue, frame by frame at a fixed frame time:
// an action at time t of its block starts on the first frame that begins at or after the
// block's start plus t. The first block starts on frame 0; a wait, once it starts, is checked
// every frame, and the next block starts on the frame it is met. Clicks find their object when
// they fire. A click that finds none, whose tap would land on another object or that the object
// does not take (shown, but the UI input is off or it is not interactable), and a wait whose
// limit passes, make the script fail: it stops playing and Failure() says "FILE:LINE: why" (the
// app then ends the run).
class InputScriptPlayer : public engine::InputProvider {
public:
    InputScriptPlayer(const InputScript& script, double frameTime);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    void Install();  // frame 0 is the next input frame
    void Uninstall();
    bool Finished() const { return started_ >= playing_.size() && active_.empty(); }
    // The last frame of input when every wait is met on the frame it starts.
    int LastFrame() const { return lastFrame_; }
    // Empty while the script is right.
    const std::string& Failure() const { return failure_; }

    // A line the run printed (the log's, the app's own). A `wait line` is met by a line that
    // holds its text and came after the wait before it was met (or the run began). Any thread.
    void NoteLine(const std::string& line);

    struct Unfinished {
        const InputAction* action;
        std::optional<double> start;  // its start in seconds of the run, when known
    };
    // The actions, in script order, that are not over yet.
    std::vector<Unfinished> NotOver() const;

    // Called with each action's line as it starts, and with a wait's line once it is met.
    std::function<void(const InputAction&, double time)> onAction;
    std::function<void(const InputAction&, double time, double waited)> onWaitMet;

    void Poll(int frame) override;

private:
    // An action's events are made as their frames come (a long drag is one event a frame, not a
    // list built up front): event k of an action falls on EventFrame(k). A wait has one event,
    // its start; it is over once met.
    struct Playing {
        const InputAction* action;
        int start;  // its first frame, once its block has started
        int span;   // hold, drag, flick: frames from press to the last move
        int count;  // its events
        int next = 0;
        bool met = false;                        // a wait
        std::optional<engine::Vector2> clickAt;  // where its click's press landed
    };
    int FrameOf(double time) const;
    static int EventFrame(const Playing& p, int k);
    bool Over(const Playing& p) const { return p.action->IsWait() ? p.met : p.next >= p.count; }
    // Pushes event k of p; sets the failure when a click cannot be made.
    void Emit(Playing& p, int k, int frame);
    // True when the wait is met now; sets the failure when its limit has passed.
    bool CheckWait(Playing& p, int frame);
    void BeginBlock(int block, int frame);
    std::string Where(const InputAction& a) const;

    std::vector<InputAction> actions_;
    std::string fileName_;
    std::string failure_;
    std::vector<Playing> playing_;               // one per action, by block and time
    std::vector<int> blockStart_;                // each block's first frame; -1 until it starts
    std::vector<const InputAction*> blockWait_;  // the wait that ends each block, or null
    double frameTime_;
    std::size_t started_ = 0;          // actions before this have begun
    std::vector<std::size_t> active_;  // begun and not finished, in order
    int lastFrame_ = -1;
    bool installed_ = false;

    mutable std::mutex linesMutex_;
    std::string watchedText_;  // the current block's `wait line` text; empty when none
    bool watchedSeen_ = false;
};

}  // namespace app

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"
#include "shell/InputScript.h"

namespace engine {
class GameObject;
}

namespace app {

// Plays an input script into the engine's input queue, frame by frame at a fixed frame time:
// an action at time t starts on the first frame that begins at or after t. Clicks find their
// object when they fire; a click that finds none makes the script wrong: it stops playing and
// Failure() says "FILE:LINE: why" (the app then ends the run as a bad script).
class InputScriptPlayer : public engine::InputProvider {
public:
    InputScriptPlayer(const InputScript& script, double frameTime);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    void Install();  // frame 0 is the next input frame
    void Uninstall();
    bool Finished() const { return started_ >= playing_.size() && active_.empty(); }
    int LastFrame() const { return lastFrame_; }
    // Empty while the script is right.
    const std::string& Failure() const { return failure_; }
    // The actions, in script order, that are not over by the end of `lastFrame`.
    std::vector<const InputAction*> ActionsPast(int lastFrame) const;

    // Called with each action's line as it starts.
    std::function<void(const InputAction&, double time)> onAction;

    void Poll(int frame) override;

    // Where a tap on the object lands, in screen pixels: the centre of its UI rect, else of what
    // it draws, else of its position, through the main camera for world objects.
    static std::optional<engine::Vector2> ScreenCentreOf(const engine::GameObject& object);

private:
    // An action's events are made as their frames come (a long drag is one event a frame, not a
    // list built up front): event k of an action falls on EventFrame(k).
    struct Playing {
        const InputAction* action;
        int start;  // its first frame
        int span;   // hold, drag, flick: frames from press to the last move
        int count;  // its events
        int next = 0;
        std::optional<engine::Vector2> clickAt;  // where its click's press landed
    };
    int FrameOf(double time) const;
    static int EventFrame(const Playing& p, int k);
    // Pushes event k of p; false when a click found nothing to press.
    void Emit(Playing& p, int k, int frame);

    std::vector<InputAction> actions_;
    std::string fileName_;
    std::string failure_;
    std::vector<Playing> playing_;  // one per action, in script order
    double frameTime_;
    std::size_t started_ = 0;          // actions before this have begun
    std::vector<std::size_t> active_;  // begun and not finished, in script order
    int lastFrame_ = -1;
    bool installed_ = false;
};

}  // namespace app

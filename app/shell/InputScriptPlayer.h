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
    bool Finished() const { return next_ >= events_.size(); }
    int LastFrame() const;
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
    struct Timed {
        int frame;
        int order;                  // keeps lines of one frame in script order
        const InputAction* action;  // the action this event belongs to
        bool start;                 // the action's first event
        engine::InputEvent event;
        bool clickDown = false, clickUp = false;
    };
    int FrameOf(double time) const;

    std::vector<InputAction> actions_;
    std::string fileName_;
    std::string failure_;
    std::vector<Timed> events_;
    double frameTime_;
    std::size_t next_ = 0;
    std::vector<std::optional<engine::Vector2>> clickAt_;  // by action index
    bool installed_ = false;
};

}  // namespace app

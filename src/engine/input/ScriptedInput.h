#pragma once
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// A timed input script for tests and the headless driver. Frames count from the first input frame
// after Install (frame 0). Events of one frame are pushed in the order they were added.
class ScriptedInput : public InputProvider {
public:
    ScriptedInput() = default;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;
    ~ScriptedInput() override;

    ScriptedInput& TouchAt(int frame, int fingerId, Vector2 position, TouchPhase phase);
    ScriptedInput& KeyAt(int frame, KeyCode key, bool down);
    ScriptedInput& MouseButtonAt(int frame, int button, bool down, Vector2 position);
    ScriptedInput& MouseMoveAt(int frame, Vector2 position);

    // Down at `frame`, up `holdFrames` later.
    ScriptedInput& Tap(int frame, Vector2 position, int fingerId = 0, int holdFrames = 1);
    ScriptedInput& KeyPress(int frame, KeyCode key, int holdFrames = 1);
    // Down at `frame` on `from`, one move per frame for `steps` frames reaching `to`, up the frame after.
    ScriptedInput& Drag(int frame, Vector2 from, Vector2 to, int steps, int fingerId = 0);

    void Install();    // adds itself to InputSource; frame 0 is the next input frame
    void Uninstall();  // also done by the destructor
    bool Finished() const { return polledFrames_ > lastFrame_; }
    int LastFrame() const { return lastFrame_; }

    void Poll(int frame) override;

private:
    struct Timed {
        int frame;
        InputEvent event;
    };
    ScriptedInput& Add(int frame, const InputEvent& e);

    std::vector<Timed> events_;
    int lastFrame_ = -1;
    int polledFrames_ = 0;
    bool installed_ = false;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/util/Math.h"

namespace engine {

// One raw input event, as the platform reports it.
struct InputEvent {
    enum class Kind { Touch, Key, MouseButton, MouseMove, Scroll };
    Kind kind = Kind::Touch;
    int id = 0;         // finger id, key code or mouse button
    bool down = false;  // key / mouse button
    Vector2 position;   // touch / mouse position in pixels from the bottom-left; scroll delta
    TouchPhase phase = TouchPhase::Began;
};

// Something that adds events once a frame just before they are consumed: the app's SDL pump,
// a test script, the headless input script.
class InputProvider {
public:
    virtual ~InputProvider() = default;
    // `frame` counts the input frames since the provider was added (0 for the first).
    virtual void Poll(int frame) = 0;
};

// The one queue of raw input. The app's SDL events, tests and the headless driver push here;
// `Input` consumes the queue once a frame in the engine's input phase. Main thread only.
class InputSource {
public:
    static void PushTouch(int fingerId, Vector2 position, TouchPhase phase);
    static void PushKey(KeyCode key, bool down);
    static void PushMouseButton(int button, bool down);
    static void PushMousePosition(Vector2 position);
    static void PushScroll(Vector2 delta);
    static void Push(const InputEvent& event);

    static void AddProvider(InputProvider* provider);
    static void RemoveProvider(InputProvider* provider);

    static std::size_t PendingCount();
    static void Clear();  // drops pending events and providers

    // Used by Input: polls the providers, then hands over the queue (leaving it empty).
    static std::vector<InputEvent> TakeFrame();
};

}  // namespace engine

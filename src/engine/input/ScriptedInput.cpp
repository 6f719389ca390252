/*
 * Builds a list of frame-stamped input events and feeds them to InputSource as each frame is
 * polled. The building methods all end in Add, which keeps the list sorted by frame, and Poll
 * relies on that order for its binary search. Playing does not consume events, so a script can be
 * installed again and replayed.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

// InputSource is given a plain pointer to this object, so the registration must end before the
// object does.
ScriptedInput::~ScriptedInput() {
    Uninstall();
}

ScriptedInput& ScriptedInput::Add(int frame, const InputEvent& e) {
    // Polled frames count from 0, so an event on a negative frame would not be reached; it moves
    // to frame 0.
    if (frame < 0) frame = 0;
    // Stable insert keeps same-frame events in the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), frame,
                               [](int f, const Timed& t) { return f < t.frame; });
    // With frames 0, 2, 2, 5 stored, a new event for frame 2 goes in just before the 5.
    events_.insert(it, Timed{frame, e});
    lastFrame_ = std::max(lastFrame_, frame);
    return *this;
}

ScriptedInput& ScriptedInput::TouchAt(int frame, int fingerId, Vector2 position, TouchPhase phase) {
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.id = fingerId;
    e.position = position;
    e.phase = phase;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::KeyAt(int frame, KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.id = static_cast<int>(key);
    e.down = down;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::MouseButtonAt(int frame, int button, bool down, Vector2 position) {
    // The button event carries no position, so the move is queued ahead of it in the same frame.
    MouseMoveAt(frame, position);
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.id = button;
    e.down = down;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::MouseMoveAt(int frame, Vector2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    return Add(frame, e);
}

ScriptedInput& ScriptedInput::Tap(int frame, Vector2 position, int fingerId, int holdFrames) {
    TouchAt(frame, fingerId, position, TouchPhase::Began);
    // A hold of 0 or less counts as 1, so the release falls on a later frame than the press.
    return TouchAt(frame + std::max(1, holdFrames), fingerId, position, TouchPhase::Ended);
}

ScriptedInput& ScriptedInput::KeyPress(int frame, KeyCode key, int holdFrames) {
    KeyAt(frame, key, true);
    return KeyAt(frame + std::max(1, holdFrames), key, false);
}

ScriptedInput& ScriptedInput::Drag(int frame, Vector2 from, Vector2 to, int steps, int fingerId) {
    steps = std::max(1, steps);
    TouchAt(frame, fingerId, from, TouchPhase::Began);
    for (int i = 1; i <= steps; ++i) {
        // Four steps from frame 10 give t = 0.25, 0.5, 0.75 and 1 on frames 11 to 14; the finger
        // lifts on frame 15.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        TouchAt(frame + i, fingerId, Vector2::LerpUnclamped(from, to, t), TouchPhase::Moved);
    }
    return TouchAt(frame + steps + 1, fingerId, to, TouchPhase::Ended);
}

void ScriptedInput::Install() {
    if (installed_) return;
    installed_ = true;
    polledFrames_ = 0;
    InputSource::AddProvider(this);
}

void ScriptedInput::Uninstall() {
    if (!installed_) return;
    installed_ = false;
    InputSource::RemoveProvider(this);
}

void ScriptedInput::Poll(int frame) {
    // Frames start at 0, so this is a count: with the last event on frame 5, Finished turns true
    // once frame 5 is polled (6 > 5). An empty script, with lastFrame_ at -1, is finished from the
    // start.
    polledFrames_ = frame + 1;
    auto lo = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const Timed& t, int f) { return t.frame < f; });
    for (auto it = lo; it != events_.end() && it->frame == frame; ++it) InputSource::Push(it->event);
}

}  // namespace engine

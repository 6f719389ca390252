/*
 * Holds the one process-wide screen description and a single event shared by its setters. State
 * and event are function-local statics, created on first use. Setters store before they invoke the
 * event, so a listener that reads the screen sees the new values.
 */
#include "engine/input/Screen.h"

#include <string>

#include "engine/util/Log.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
    Rect safeArea{0, 0, 1080, 1920};
    std::vector<Rect> cutouts;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
Event<>& ChangedEvent() {
    static Event<> e;
    return e;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
Rect Screen::safeArea() {
    return State().safeArea;
}
// Refers to the live list, which the next SetCutouts replaces; copy it to keep the old contents.
const std::vector<Rect>& Screen::cutouts() {
    return State().cutouts;
}
ScreenOrientation Screen::orientation() {
    return State().orientation;
}

// Call this before SetSafeArea when reporting both. Cutouts, dpi and orientation stay as they
// were.
void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: ignoring size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    auto& s = State();
    // Repeating the current size leaves a safe area set earlier in place and notifies nobody.
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    s.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    ChangedEvent().Invoke();
}

void Screen::SetDpi(float dpi) {
    // The negated test also catches NaN, which `dpi <= 0` would let through.
    if (!(dpi > 0.0f)) {
        Log::Warning("Screen: ignoring dpi " + std::to_string(dpi));
        return;
    }
    State().dpi = dpi;
    ChangedEvent().Invoke();
}

void Screen::SetSafeArea(Rect safeArea) {
    State().safeArea = safeArea;
    ChangedEvent().Invoke();
}

void Screen::SetCutouts(std::vector<Rect> cutouts) {
    State().cutouts = std::move(cutouts);
    ChangedEvent().Invoke();
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    if (State().orientation == orientation) return;
    State().orientation = orientation;
    ChangedEvent().Invoke();
}

Event<>& Screen::changed() {
    return ChangedEvent();
}

// The defaults are restored without raising the event.
void Screen::ResetForTests() {
    State() = ScreenState{};
    ChangedEvent().Clear();
}

}  // namespace engine

/*
 * Turns queued events into one snapshot per frame, from which the touch, key and mouse queries are
 * answered. BeginFrame clears the per-frame marks, replays the events held over from last frame,
 * then the new ones from InputSource, and holds back an event when Apply returns false. From the
 * settled fingers and buttons it derives the mouse finger, the touch list and the reported mouse.
 * The state sits in one InputState reached through S(), so BeginFrame must run before a frame's
 * queries.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/input/Screen.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

constexpr int kMouseButtons = 3;

struct Finger {
    int fingerId = 0;
    Vector2 position;
    Vector2 frameStartPosition;  // where it was when this frame began
    Vector2 startPosition;       // where it came down
    float lastChangeTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    bool changed = false;  // had an event this frame
};

struct TapMemory {
    bool valid = false;
    Vector2 position;
    float time = 0;
    int count = 0;
};

struct InputState {
    std::vector<Finger> fingers;  // real fingers, in the order they came down
    Finger mouseFinger;           // the mouse acting as finger 0
    bool mouseFingerActive = false;
    std::vector<Touch> touches;
    // Kept in arrival order, so replaying them first next frame preserves the order within a
    // channel.
    std::vector<InputEvent> deferred;
    std::vector<long> channelsDeferred;  // channels whose next change waits for the next frame

    std::array<bool, kKeyCodeCount> keyHeld{}, keyDown{}, keyUp{};
    // The real arrays follow the button events; the mouse arrays below are what queries see, after
    // touches have been mixed in.
    std::array<bool, kMouseButtons> realHeld{}, realDown{}, realUp{};
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 realMousePosition;
    Vector2 mousePosition;
    Vector2 scroll;
    bool anyKeyDown = false;
    bool touchPrimaryHeld = false;  // a real finger is holding simulated mouse button 0

    TapMemory lastTap;
    float now = 0;
    int frame = 0;
    bool mouseAsTouch = true;
    bool simulateMouse = true;
    bool multiTouch = true;
};

InputState& S() {
    static InputState s;
    return s;
}

// Later events queue up behind a deferred one with the same channel. Kind value 2 with id 5 gives
// 200005, so ids from 0 to 99999 cannot collide across kinds.
long Channel(const InputEvent& e) {
    long kind = static_cast<long>(e.kind);
    if (e.kind == InputEvent::Kind::MouseMove || e.kind == InputEvent::Kind::Scroll)
        return -1;  // always merge
    return kind * 100000L + e.id;
}

bool Contains(const std::vector<long>& v, long c) {
    return std::find(v.begin(), v.end(), c) != v.end();
}

Finger* FindFinger(int id) {
    for (auto& f : S().fingers)
        if (f.fingerId == id) return &f;
    return nullptr;
}

bool IsEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// The series goes on when a finger lands within 0.5 s of the last tap's lift and inside the
// radius: after a first tap lifted at 1.0 s, landing at 1.4 s gives 2, at 1.6 s gives 1.
int NextTapCount(Vector2 pos) {
    auto& s = S();
    if (s.lastTap.valid && s.now - s.lastTap.time <= Input::kMultiTapTime &&
        Vector2::Distance(pos, s.lastTap.position) <= Input::MultiTapRadius())
        return s.lastTap.count + 1;
    return 1;
}

// A lift too far from the landing point was a drag, and it also breaks a running series. How long
// the finger stayed down does not matter.
void RememberTap(const Finger& f) {
    auto& s = S();
    if (Vector2::Distance(f.position, f.startPosition) > Input::MultiTapRadius()) {
        s.lastTap.valid = false;
        return;
    }
    s.lastTap = TapMemory{true, f.position, s.now, f.tapCount};
}

void StartFinger(Finger& f, int id, Vector2 pos) {
    f = Finger{};
    f.fingerId = id;
    f.position = f.frameStartPosition = f.startPosition = pos;
    f.lastChangeTime = S().now;
    f.tapCount = NextTapCount(pos);
    f.phase = TouchPhase::Began;
    f.changed = true;
}

// Applies one touch event; false when it must wait for the next frame.
bool ApplyTouch(const InputEvent& e) {
    auto& s = S();
    Finger* f = FindFinger(e.id);
    switch (e.phase) {
        case TouchPhase::Began:
            if (f) {
                // This id already changed in this frame, so the Began waits. If the change was an
                // end, the next BeginFrame erases the old finger and the Began starts a new one.
                if (f->changed) return false;
                // A second Began for a finger that is down: the platform lost the end; treat it as a move.
                f->position = e.position;
                f->phase = TouchPhase::Moved;
                f->changed = true;
                return true;
            }
            s.fingers.emplace_back();
            StartFinger(s.fingers.back(), e.id, e.position);
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!f) {
                // A finger we never saw come down: start it here rather than lose it.
                s.fingers.emplace_back();
                StartFinger(s.fingers.back(), e.id, e.position);
                return true;
            }
            // Moves merge with moves, but a move after this frame's Began waits, so the Began is
            // seen with its own position.
            if (f->changed && f->phase != TouchPhase::Moved && f->phase != TouchPhase::Stationary)
                return false;
            f->position = e.position;
            if (e.phase == TouchPhase::Moved || f->position != f->frameStartPosition)
                f->phase = TouchPhase::Moved;
            f->changed = true;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!f) {
                Log::Warning("Input: end of finger " + std::to_string(e.id) + " that is not down");
                return true;
            }
            // An end may overwrite a move of the same frame, since the delta from
            // frameStartPosition covers both. Behind a Began it must wait, or a quick tap would
            // never show as begun.
            if (f->changed && (f->phase == TouchPhase::Began || IsEnd(f->phase))) return false;
            f->position = e.position;
            f->phase = e.phase;
            f->changed = true;
            return true;
    }
    return true;
}

bool ApplyKey(const InputEvent& e) {
    auto& s = S();
    // Rejected codes return true so that they are dropped, not retried each frame.
    if (e.id <= 0 || e.id >= kKeyCodeCount) {
        Log::Warning("Input: unknown key code " + std::to_string(e.id));
        return true;
    }
    auto k = static_cast<std::size_t>(e.id);
    if (e.down == s.keyHeld[k]) return true;  // key repeat or a stray release
    // With a press and release queued together, keyDown is set now and keyHeld stays true; keyUp
    // follows in the next frame.
    if (s.keyDown[k] || s.keyUp[k]) return false;
    s.keyHeld[k] = e.down;
    (e.down ? s.keyDown : s.keyUp)[k] = true;
    if (e.down) s.anyKeyDown = true;
    return true;
}

// Works like ApplyKey, on the real arrays only. Touch simulation is added later in
// UpdateReportedMouse, so it cannot disturb this repeat check.
bool ApplyMouseButton(const InputEvent& e) {
    auto& s = S();
    if (e.id < 0 || e.id >= kMouseButtons) return true;  // extra buttons are not used
    auto b = static_cast<std::size_t>(e.id);
    if (e.down == s.realHeld[b]) return true;
    if (s.realDown[b] || s.realUp[b]) return false;
    s.realHeld[b] = e.down;
    (e.down ? s.realDown : s.realUp)[b] = true;
    return true;
}

bool Apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Touch:
            return ApplyTouch(e);
        case InputEvent::Kind::Key:
            return ApplyKey(e);
        case InputEvent::Kind::MouseButton:
            return ApplyMouseButton(e);
        case InputEvent::Kind::MouseMove:
            S().realMousePosition = e.position;
            return true;
        case InputEvent::Kind::Scroll:
            S().scroll += e.position;
            return true;
    }
    return true;
}

// lastChangeTime stays put while a finger rests, so deltaTime grows: a landing at 2.0 s reports
// 0.1 at 2.1 s and 0.2 at 2.2 s if no event comes between.
Touch ToTouch(const Finger& f, float now) {
    Touch t;
    t.fingerId = f.fingerId;
    t.position = f.position;
    t.deltaPosition = f.phase == TouchPhase::Began ? Vector2{} : f.position - f.frameStartPosition;
    t.deltaTime = f.phase == TouchPhase::Began ? 0.0f : now - f.lastChangeTime;
    t.tapCount = f.tapCount;
    t.phase = f.phase;
    return t;
}

// A real finger cancels a running mouse touch and keeps a new one from starting. Only the press
// edge starts one, so a button still held when the fingers are gone does not become a touch.
void UpdateMouseFinger(bool realFingersPresent) {
    auto& s = S();
    Finger& m = s.mouseFinger;
    // The end was listed last frame; retiring it first lets a press in this frame start a new
    // touch below.
    if (s.mouseFingerActive && IsEnd(m.phase)) s.mouseFingerActive = false;
    if (!s.mouseAsTouch) {
        if (s.mouseFingerActive) {
            // Switched off mid-press, the touch is listed once as Canceled and retired by the
            // check above in the next frame.
            m.phase = TouchPhase::Canceled;
            m.changed = true;
        }
        return;
    }
    if (s.mouseFingerActive) {
        m.frameStartPosition = m.position;
        m.changed = false;
        if (realFingersPresent) {
            m.phase = TouchPhase::Canceled;
            m.changed = true;
        } else if (s.realUp[0]) {
            m.position = s.realMousePosition;
            m.phase = TouchPhase::Ended;
            m.changed = true;
        } else {
            m.position = s.realMousePosition;
            m.phase = m.position != m.frameStartPosition ? TouchPhase::Moved : TouchPhase::Stationary;
            m.changed = m.phase == TouchPhase::Moved;
        }
    } else if (s.realDown[0] && !realFingersPresent) {
        StartFinger(m, 0, s.realMousePosition);
        s.mouseFingerActive = true;
    }
}

// The mouse finger is listed alone, or once in front of the real fingers when their arrival
// cancels it.
void BuildTouchList() {
    auto& s = S();
    s.touches.clear();
    for (auto& f : s.fingers) {
        // deltaTime is measured from the previous change, so read it before moving the mark.
        s.touches.push_back(ToTouch(f, s.now));
        if (f.changed && f.phase != TouchPhase::Began) f.lastChangeTime = s.now;
        if (f.changed && f.phase == TouchPhase::Ended) RememberTap(f);
    }
    if (s.touches.empty() && s.mouseFingerActive) {
        Finger& m = s.mouseFinger;
        s.touches.push_back(ToTouch(m, s.now));
        if (m.changed && m.phase != TouchPhase::Began) m.lastChangeTime = s.now;
        if (m.changed && m.phase == TouchPhase::Ended) RememberTap(m);
    } else if (s.mouseFingerActive && s.mouseFinger.phase == TouchPhase::Canceled) {
        s.touches.insert(s.touches.begin(), ToTouch(s.mouseFinger, s.now));
    }
    // Cuts only the reported list. The other fingers stay tracked, and the next one moves up once
    // the first has gone.
    if (!s.multiTouch && s.touches.size() > 1) s.touches.resize(1);
}

// Lays a touch-driven button 0 over the real mouse. The position follows the finger that came down
// first, and the button stays held until the last one lifts, so lifting the first of two moves the
// pointer to the second without a release.
void UpdateReportedMouse() {
    auto& s = S();
    s.mouseHeld = s.realHeld;
    s.mouseDown = s.realDown;
    s.mouseUp = s.realUp;
    s.mousePosition = s.realMousePosition;
    if (!s.simulateMouse) {
        s.touchPrimaryHeld = false;
        return;
    }
    // Only real fingers drive the simulated button (the mouse's own finger is the mouse already).
    const Finger* primary = nullptr;
    bool anyHeld = false;
    for (auto& f : s.fingers) {
        if (!primary) primary = &f;
        if (!IsEnd(f.phase)) anyHeld = true;
    }
    if (!primary) {
        if (s.touchPrimaryHeld && !s.realHeld[0]) s.mouseUp[0] = true;
        s.touchPrimaryHeld = false;
        return;
    }
    s.mousePosition = primary->position;
    // Edges are raised only while the real button is not holding button 0, so using both gives one
    // press.
    if (!s.touchPrimaryHeld && anyHeld) {
        if (!s.realHeld[0]) s.mouseDown[0] = true;
        s.touchPrimaryHeld = true;
    } else if (s.touchPrimaryHeld && !anyHeld) {
        if (!s.realHeld[0]) s.mouseUp[0] = true;
        s.touchPrimaryHeld = false;
    }
    s.mouseHeld[0] = s.realHeld[0] || s.touchPrimaryHeld;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " outside the touch list of " +
                   std::to_string(t.size()));
        return Touch{};
    }
    return t[static_cast<std::size_t>(index)];
}

// The reference is to the live list, which the next BeginFrame clears and refills.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::mouseAsTouch() {
    return S().mouseAsTouch;
}
void Input::SetMouseAsTouch(bool on) {
    S().mouseAsTouch = on;
}
bool Input::simulateMouseWithTouches() {
    return S().simulateMouse;
}
void Input::SetSimulateMouseWithTouches(bool on) {
    S().simulateMouse = on;
}
bool Input::multiTouchEnabled() {
    return S().multiTouch;
}
void Input::SetMultiTouchEnabled(bool on) {
    S().multiTouch = on;
}

// On false, out is left unset, so callers must test the result before indexing.
static bool KeyIndex(KeyCode key, std::size_t& out) {
    int k = static_cast<int>(key);
    if (k <= 0 || k >= kKeyCodeCount) return false;
    out = static_cast<std::size_t>(k);
    return true;
}

// The key queries try this first, so Mouse0 and the two codes after it read the reported buttons,
// simulated presses included.
static int MouseKey(KeyCode key) {
    int k = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    return (k >= 0 && k < kMouseButtons) ? k : -1;
}

bool Input::GetKey(KeyCode key) {
    if (int b = MouseKey(key); b >= 0) return GetMouseButton(b);
    std::size_t k;
    return KeyIndex(key, k) && S().keyHeld[k];
}
bool Input::GetKeyDown(KeyCode key) {
    if (int b = MouseKey(key); b >= 0) return GetMouseButtonDown(b);
    std::size_t k;
    return KeyIndex(key, k) && S().keyDown[k];
}
bool Input::GetKeyUp(KeyCode key) {
    if (int b = MouseKey(key); b >= 0) return GetMouseButtonUp(b);
    std::size_t k;
    return KeyIndex(key, k) && S().keyUp[k];
}
// Counts the reported mouse buttons, so a finger is a key too while mouse simulation is on.
bool Input::anyKey() {
    auto& s = S();
    return std::any_of(s.keyHeld.begin(), s.keyHeld.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    auto& s = S();
    return s.anyKeyDown || std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && S().mouseUp[static_cast<std::size_t>(button)];
}
Vector3 Input::mousePosition() {
    return Vector3(S().mousePosition);
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

// 160 dpi gives 32 pixels; 96 dpi gives 19.2, which is raised to 20.
float Input::MultiTapRadius() {
    return std::max(20.0f, Screen::dpi() * 0.2f);
}

void Input::BeginFrame(float unscaledDeltaTime) {
    auto& s = S();
    // A negative delta counts as 0 so that the tap clock cannot run backwards.
    s.now += std::max(0.0f, unscaledDeltaTime);
    ++s.frame;

    // Ended fingers stayed one frame to be listed. They must go before events are applied, so that
    // a reused id starts a new finger.
    std::erase_if(s.fingers, [](const Finger& f) { return IsEnd(f.phase); });
    for (auto& f : s.fingers) {
        f.frameStartPosition = f.position;
        f.phase = TouchPhase::Stationary;
        f.changed = false;
    }
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.realDown.fill(false);
    s.realUp.fill(false);
    s.scroll = {};
    s.anyKeyDown = false;
    s.channelsDeferred.clear();

    std::vector<InputEvent> events;
    // The swap empties deferred before the loop refills it. Held-over events go first because they
    // are older than the fresh ones.
    events.swap(s.deferred);
    auto fresh = InputSource::TakeFrame();
    events.insert(events.end(), fresh.begin(), fresh.end());

    for (const auto& e : events) {
        long c = Channel(e);
        // Later events of a waiting channel must wait too, or they would overtake it. Press,
        // release, press of one key in a frame becomes down, up, down over three frames.
        if (c >= 0 && Contains(s.channelsDeferred, c)) {
            s.deferred.push_back(e);
            continue;
        }
        if (!Apply(e)) {
            s.deferred.push_back(e);
            s.channelsDeferred.push_back(c);
        }
    }

    // fingers still includes those that ended in this frame, so the mouse cannot start a touch
    // alongside them. The touch list needs the mouse finger settled first.
    UpdateMouseFinger(!s.fingers.empty());
    BuildTouchList();
    UpdateReportedMouse();
}

int Input::frame() {
    return S().frame;
}

// Also turns the three switches back on and sets the clock and frame count to 0.
void Input::ResetForTests() {
    S() = InputState{};
    InputSource::Clear();
}

}  // namespace engine

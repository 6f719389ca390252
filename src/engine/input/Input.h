#pragma once
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/util/Math.h"

namespace engine {

// This frame's input, gathered once a frame from InputSource (BeginFrame, in the engine's input
// phase). Positions are screen pixels from the bottom-left corner.
//
// Frame rules: each finger, key and mouse button changes at most once per frame. When the queue holds
// a second change for the same finger / key / button (a tap that began and ended between two frames),
// that change and everything after it on the same channel move to the next frame, so game code sees
// both the Began and the Ended. Several moves of one finger in a frame merge into one.
class Input {
public:
    // Touches, in the order the fingers came down. Ended and Canceled touches are listed for the
    // frame in which they ended.
    static int touchCount();
    static Touch GetTouch(int index);  // outside the list: logs an error, returns the empty touch
    static const std::vector<Touch>& touches();

    // The left mouse button acts as finger 0 while no real finger is down (default on).
    static bool mouseAsTouch();
    static void SetMouseAsTouch(bool on);
    // The first real finger acts as mouse button 0 (default on), so "the primary pointer" reads the same
    // on desktop and phone.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool on);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    // Seconds between two taps that still count as one multi-tap, and the distance allowed between them.
    static constexpr float kMultiTapTime = 0.5f;
    static float MultiTapRadius();  // pixels: a fifth of an inch, at least 20

    // Consumes the queued events. Called once per frame by the engine's input phase (tests may call it).
    static void BeginFrame(float unscaledDeltaTime);
    static int frame();  // input frames gathered so far

    static void ResetForTests();  // clears every state, the queue and the providers
};

}  // namespace engine

/*
 * Feeds made-up touches, mouse and key events into Input and checks what game code would read in
 * each frame. Events are pushed through InputSource or played by a ScriptedInput, and they show in
 * Input's answers once Frame() has begun the next frame, so the tests push, step and then read. A
 * press and a release that arrive together are seen in two successive frames, while moves of one
 * finger are merged. Input, Screen and Log are reached through static calls and share their state
 * between tests, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// Input outlives a single test, so a finger or key left down by one would still be down in the
// next. It is therefore reset both before and after each test.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetForTests();
        Screen::ResetForTests();
        // Some tests look for messages in the log, and an entry left by an earlier test would
        // satisfy them wrongly.
        Log::ClearEntries();
    }
    void TearDown() override { Input::ResetForTests(); }
    // Begins one frame. The time step matters to tests of deltaTime and tapCount; the others take
    // the default of a sixtieth of a second.
    static void Frame(float dt = 1.0f / 60.0f) { Input::BeginFrame(dt); }
};

}  // namespace

TEST_F(InputTest, ChangesOfOneFingerArrivingTogetherAreSpreadOverFrames) {
    // A quick tap reported between two frames: Began and Ended must both be seen.
    InputSource::PushTouch(3, {100, 200}, TouchPhase::Began);
    // Has to wait for the second frame, because the first one already shows this finger's Began.
    InputSource::PushTouch(3, {100, 200}, TouchPhase::Ended);
    InputSource::PushTouch(4, {500, 600}, TouchPhase::Began);  // another finger is not held back
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Frame();
    // A finger still counts in the frame that reports its end and is gone in the one after.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 4 has moved up to index 0, so an index does not identify a finger from frame to
    // frame; fingerId does.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
}

TEST_F(InputTest, MovesMergeAndCarryDeltasAndTimes) {
    InputSource::PushTouch(0, {10, 10}, TouchPhase::Began);
    Frame(0.1f);
    // A finger that has just come down has no earlier change to measure from.
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    Frame(0.1f);  // nothing reported: the finger rests
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    InputSource::PushTouch(0, {20, 10}, TouchPhase::Moved);
    InputSource::PushTouch(0, {40, 30}, TouchPhase::Moved);
    Frame(0.1f);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, Vector2(40, 30));
    // Measured from the position of the previous frame, (10, 10), to the last one pushed, (40,
    // 30). The stop at (20, 10) leaves no trace.
    EXPECT_EQ(t.deltaPosition, Vector2(30, 20));
    EXPECT_NEAR(t.deltaTime, 0.2f, 1e-5f);  // since the last change, two frames ago
    // A move and the end in one frame merge into the end at the last position.
    InputSource::PushTouch(0, {50, 30}, TouchPhase::Moved);
    InputSource::PushTouch(0, {60, 30}, TouchPhase::Ended);
    Frame(0.1f);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    EXPECT_EQ(t.position, Vector2(60, 30));
    // The merged move still counts in the delta: from (40, 30) to (60, 30), not just the last step
    // from (50, 30).
    EXPECT_EQ(t.deltaPosition, Vector2(20, 0));
}

TEST_F(InputTest, StrayAndOutOfRangeInputIsHarmless) {
    InputSource::PushTouch(9, {1, 1}, TouchPhase::Ended);  // never came down
    InputSource::PushKey(static_cast<KeyCode>(9999), true);
    Frame();
    // The end of an unknown finger creates no touch; it leaves only the warning checked below.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "finger 9"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "unknown key code 9999"));
    Touch empty = Input::GetTouch(0);
    // An index out of range gives a touch with finger -1 and an error in the log, so callers can
    // tell it from a real one.
    EXPECT_EQ(empty.fingerId, -1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "GetTouch: index 0"));
    // A move for a finger never seen down starts it there.
    InputSource::PushTouch(5, {7, 7}, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, MouseActsAsFingerZeroOnlyWithoutRealTouches) {
    InputSource::PushMousePosition({50, 60});
    InputSource::PushMouseButton(0, true);
    InputSource::PushMouseButton(0, false);  // a click inside one frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The click shows both as a touch and as a mouse button, and both spread press and release
    // over two frames.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Held and dragged.
    InputSource::PushMouseButton(0, true);
    Frame();
    InputSource::PushMousePosition({80, 60});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The mouse still stood at (50, 60) from the start of the test, so moving to (80, 60) gives
    // 30.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 0));
    // A real finger takes over: the mouse's finger is cancelled.
    InputSource::PushTouch(1, {300, 300}, TouchPhase::Began);
    Frame();
    // The cancelled finger stays for one frame beside the real one, which lets game code drop a
    // drag in progress. The mouse button is still held here, yet gives no touch in the next frame.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);

    // Clears the real finger and the held button, which would otherwise disturb the count of zero
    // below.
    Input::ResetForTests();
    Input::SetMouseAsTouch(false);
    InputSource::PushMouseButton(0, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // Turning the option off removes only the touch; the button itself still reads as held.
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, FirstFingerDrivesMouseButtonZero) {
    InputSource::PushTouch(2, {100, 100}, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().xy(), Vector2(100, 100));
    InputSource::PushTouch(3, {400, 400}, TouchPhase::Began);  // a second finger: no second press
    InputSource::PushTouch(2, {120, 100}, TouchPhase::Moved);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The position follows finger 2, which came down first, and not finger 3 at (400, 400).
    EXPECT_EQ(Input::mousePosition().xy(), Vector2(120, 100));
    InputSource::PushTouch(2, {120, 100}, TouchPhase::Ended);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));  // finger 3 still holds it
    InputSource::PushTouch(3, {400, 400}, TouchPhase::Ended);
    Frame();
    // The release comes with the last finger to lift, so fingers that overlap make one long press.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysGoDownAndUpInSeparateFrames) {
    InputSource::PushKey(KeyCode::Escape, true);
    InputSource::PushKey(KeyCode::Escape, false);
    InputSource::PushKey(KeyCode::A, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // A key counts as held from the very frame of its press, even though its release is already
    // waiting.
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::anyKeyDown());
    InputSource::PushKey(KeyCode::A, true);  // key repeat: not a new press
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // In the frame of the release the key no longer counts as held, so GetKeyUp and GetKey do not
    // overlap.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, TapCountGrowsForQuickNearbyTaps) {
    ScriptedInput script;
    // The second tap starts 4 frames, about 0.07 s, after the first and 5 units away, so it counts
    // as 2. The third is 495 units off and starts again at 1. The fourth hits the same spot but 32
    // frames later, about 0.53 s, and starts again too.
    script.Tap(0, {100, 100}).Tap(4, {105, 100}).Tap(8, {600, 100}).Tap(40, {600, 100});
    script.Install();
    std::vector<int> counts;
    for (int f = 0; f <= 41; ++f) {
        Frame(1.0f / 60.0f);
        // Only the Began frame is recorded, giving one entry per tap. The count is tested first
        // because GetTouch on an empty list logs an error.
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
            counts.push_back(Input::GetTouch(0).tapCount);
    }
    // near and quick: 2; far away: 1; after 0.5 s: 1.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 1}));
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputTest, ScriptedDragMovesOncePerFrame) {
    ScriptedInput script;
    // The distance of 300 is covered in 3 moves of 100 each, and the end is reported where the
    // last move stopped, so 300 appears twice.
    script.Drag(1, {0, 0}, {300, 0}, 3, 7);
    script.Install();
    std::vector<TouchPhase> phases;
    std::vector<float> xs;
    for (int f = 0; f < 7; ++f) {
        Frame();
        // Frames without the finger are skipped: of the seven frames stepped, five show it.
        if (Input::touchCount() == 1) {
            phases.push_back(Input::GetTouch(0).phase);
            xs.push_back(Input::GetTouch(0).position.x);
        }
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                               TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(xs, (std::vector<float>{0, 100, 200, 300, 300}));
}

/*
 * Checks the path of input from its sources to the game. Script text is parsed into timed actions,
 * a player feeds them into Input frame by frame, and a whole headless App run carries them as far
 * as a button's onClick. The later tests hand made-up SDL events straight to SdlInput and
 * AppLifecycle, without a window or the SDL event queue. Touches show up in Input only after a
 * Step(), so the tests send events first, then step, then compare the touch list as text.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "AppFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/Device.h"
#include "sdl/AppLifecycle.h"
#include "sdl/SdlInput.h"
#include "shell/App.h"
#include "shell/InputScript.h"
#include "shell/InputScriptPlayer.h"

namespace {

using app::InputAction;
using app::InputScript;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public AppFixture {};

// The lines are out of time order on purpose: "back" at 2.5 is written first yet lands at index 4,
// after the tap, drag, flick and keys lines. The comment and the blank line yield no action, so
// eight lines give six.
TEST_F(InputTest, ScriptLinesParseIntoTimedActions) {
    std::string error;
    auto s = InputScript::Parse(
        "# a comment\n"
        "\n"
        "2.5 back\n"
        "0.5 tap 540 960\n"
        "1.0 drag 100 200 400 200 0.3 1\n"
        "1.5 flick 540 600 540 1400\n"
        "2.0 keys LeftShift+C 0.5\n"
        "3.0 click \"Play Button\"   # trailing comment\n",
        "s.txt", error);
    ASSERT_TRUE(s) << error;
    const auto& a = s->actions();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].kind, InputAction::Kind::Tap);  // in time order
    EXPECT_EQ(a[0].from.x, 540);
    EXPECT_EQ(a[1].kind, InputAction::Kind::Drag);
    EXPECT_EQ(a[1].to.x, 400);
    EXPECT_DOUBLE_EQ(a[1].duration, 0.3);
    // The drag's numbers are from, to, duration and then an optional finger, here 1.
    EXPECT_EQ(a[1].finger, 1);
    EXPECT_DOUBLE_EQ(a[2].duration, 0.1);  // a flick's default
    EXPECT_EQ(a[3].kind, InputAction::Kind::Keys);
    EXPECT_EQ(a[3].keys, (std::vector<engine::KeyCode>{engine::KeyCode::LeftShift, engine::KeyCode::C}));
    EXPECT_DOUBLE_EQ(a[3].duration, 0.5);
    EXPECT_EQ(a[4].kind, InputAction::Kind::Back);
    EXPECT_EQ(a[5].name, "Play Button");
    // The click at 3.0 starts last and adds no time of its own; the keys line, 2.0 plus a hold of
    // 0.5, is over by 2.5.
    EXPECT_DOUBLE_EQ(s->EndTime(), 3.0);

    // Each pair is a script and a piece its error must contain. Where the piece names "s.txt:2",
    // the blank first line has been counted, so line numbers are those of the file and not of the
    // actions. The limit of 86400 is inclusive: 86400.5 is refused here, while the day-long flick
    // below passes with exactly 86400. "LeftShift+" splits at the plus and leaves an empty key
    // name.
    const std::pair<const char*, const char*> bad[] = {
        {"soon tap 1 2", "s.txt:1: expected a time"},
        {"1 jump 3 4", "s.txt:1: unknown action \"jump\""},
        {"1 tap 5", "tap takes 2 to 3 numbers"},
        {"1 drag 1 2 3 4", "drag takes 5 to 6 numbers"},
        {"1 tap 1 2 12", "finger"},
        {"1 click", "click needs one object name"},
        {"\n1 click \"Play", "s.txt:2: a quote is not closed"},
        {"1 hold 1 2 -1", "negative"},
        {"86400.5 tap 1 2", "s.txt:1: a time is at most 86400 seconds"},
        {"1 flick 0 0 9 9 1e6", "s.txt:1: a duration is at most 86400 seconds"},
        {"1 clock 8h", "s.txt:1: clock needs a signed span"},
        {"1 clock +8h +1m", "s.txt:1: clock needs a signed span"},
        {"1 keys", "keys needs key names"},
        {"1 keys Shift+C", "\"Shift\" is not a key name"},
        {"1 keys LeftShift+", "\"\" is not a key name"},
        {"1 keys C -1", "a hold is at least 0"},
    };
    for (auto& [line, why] : bad) {
        EXPECT_FALSE(InputScript::Parse(line, "s.txt", error)) << line;
        EXPECT_NE(error.find(why), std::string::npos) << line << " -> " << error;
    }
}

// At 60 frames a second 0.1 s is frame 6 and 0.05 s is 3 frames of movement, so 60 pixels go in
// steps of 20. Began has a frame to itself at the start point and Ended one at the end point,
// which makes 5 frames for 3 of movement.
TEST_F(InputTest, DragStartsOnItsFrameAndMovesOncePerFrame) {
    std::string error;
    auto s = InputScript::Parse("0.1 drag 0 0 60 0 0.05\n", "s.txt", error);  // 3 frames of movement at 60/s
    ASSERT_TRUE(s) << error;
    engine::UiSystem::Install();
    app::InputScriptPlayer player(*s, 1.0 / 60.0);
    // Once installed, the player is driven from inside Step(); the loop never calls it. Frame 0 is
    // the first step after this line.
    player.Install();
    std::vector<std::string> seen;
    for (int f = 0; f < 12; ++f) {
        Step();
        for (const auto& t : Input::touches())
            seen.push_back(std::to_string(f) + ":" + engine::TouchPhaseName(t.phase) + "@" +
                           std::to_string(static_cast<int>(t.position.x)));
    }
    const std::vector<std::string> expected = {"6:Began@0", "7:Moved@20", "8:Moved@40", "9:Moved@60",
                                               "10:Ended@60"};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(player.Finished());
}

TEST_F(InputTest, LongestFlickIsPlayedFrameByFrameBesideOtherLines) {
    // A day-long flick is five million frames of movement: they are made as they come.
    std::string error;
    auto s = InputScript::Parse("0 flick 0 0 86400 0 86400 1\n0.02 tap 5 5\n", "s.txt", error);
    ASSERT_TRUE(s) << error;
    engine::UiSystem::Install();
    app::InputScriptPlayer player(*s, 1.0 / 60.0);
    // 86400 s at 60 frames a second is 5184000 frames of movement after Began on frame 0, and
    // Ended takes one more.
    EXPECT_EQ(player.LastFrame(), 86400 * 60 + 1);
    player.Install();
    std::vector<std::string> seen;
    for (int f = 0; f < 4; ++f) {
        Step();
        for (const auto& t : Input::touches())
            seen.push_back(std::to_string(f) + ":" + std::to_string(t.fingerId) +
                           engine::TouchPhaseName(t.phase));
    }
    // The tap at 0.02 s falls between frame 1 (0.0167 s) and frame 2 (0.0333 s) and begins on the
    // later one, so an action never plays early. The flick moves only 1/60 pixel a frame and still
    // counts as Moved. It uses finger 1, which leaves the tap its default finger 0.
    const std::vector<std::string> expected = {"0:1Began", "1:1Moved", "2:1Moved",
                                               "2:0Began", "3:1Moved", "3:0Ended"};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(player.Finished());
}

// The whole app, headless, on a scene with one button: taps on it and clicks by name reach its
// onClick; a tap elsewhere and a drag that leaves it do not.
TEST_F(InputTest, ScriptTapsAndClicksReachAButtonsOnClick) {
    // Shared and captured by value, so the counter lives as long as any copy of the scene or click
    // lambdas that holds it.
    auto clicks = std::make_shared<int>(0);
    // An index far above the game's own scenes, which the app registers after this one.
    engine::SceneManager::RegisterScene("Button Test", 1050, [clicks](engine::Scene) {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Buy Button");
        // The cast is valid because CreateWith made the object with a RectTransform as its
        // transform.
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetParent(canvas->transform(), false);
        rt->SetAnchoredPosition({200, 300});  // screen centre (740, 1260) on the 1080 x 1920 phone
        // Around (740, 1260) the button covers x 640 to 840 and y 1210 to 1310, so (100, 100) is
        // well outside it.
        rt->SetSizeDelta({200, 100});
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>()->onClick.AddListener([clicks] { ++*clicks; });
    });
    const std::string script = temp_ / "buy.txt";
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the App reads it.
    std::ofstream(script) << "0.2 tap 740 1260\n"
                             "0.5 click \"Buy Button\"\n"
                             "0.8 tap 100 100\n"
                             "1.0 drag 740 1260 100 100 0.2\n";
    app::AppOptions o;
    o.headless = true;
    o.scene = "Button Test";
    o.inputFile = script;
    o.dataDir = temp_ / "player";
    // The drag starts at 1.0 and moves for 0.2 s, so 1.5 s leaves time for its release to be
    // played.
    o.seconds = 1.5;
    app::App game(o);
    std::vector<std::string> printed;
    game.print = [&](const std::string& l) { printed.push_back(l); };
    EXPECT_EQ(game.Run(), app::App::kOk);
    // One click from the tap at 0.2 and one from the click by name at 0.5. The drag presses on the
    // button but is released at (100, 100), so it adds none.
    EXPECT_EQ(*clicks, 2);
    EXPECT_EQ(game.report().scenesLoaded, std::vector<std::string>{"Button Test"});
    EXPECT_NE(std::find(printed.begin(), printed.end(), "input 0.50 s: 0.5 click \"Buy Button\""),
              printed.end());
}

// Feeds SdlInput single events and reads the result back from Input. Window pixels count double on
// the screen and y is turned over: window (50, 100) becomes (2 * 50, 1920 - 2 * 100) = (100,
// 1720).
class SdlInputTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::UiSystem::Install();
        Input::SetMouseAsTouch(false);
        // A 540 x 960 window over the 1080 x 1920 screen.
        input_.SetMapping(app::ScreenMapping::Fit(1080, 1920, 540, 960));
    }
    void TearDown() override {
        // SDL keeps the modifier state for the whole process. The Ctrl test ends with it still
        // set, and without this a mouse press in a later test would bring a second finger.
        SDL_SetModState(KMOD_NONE);
        AppFixture::TearDown();
    }
    // SDL_Event is a union, so the position must go into the member that matches the type: motion
    // for a move, button for a press or release. The button argument has no effect on a move.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = button, e.button.x = x, e.button.y = y;
        }
        input_.Handle(e);
    }
    // SDL gives finger positions as fractions of the window from its top left, not as pixels:
    // (0.25, 0.75) is screen (270, 480).
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        input_.Handle(e);
    }
    // One entry per touch in the order Input lists them, each followed by a space, which is why
    // the expected strings end in one. Positions are cut to whole pixels.
    static std::string Touches() {
        std::string s;
        for (const auto& t : Input::touches())
            s += std::to_string(t.fingerId) + engine::TouchPhaseName(t.phase) + "(" +
                 std::to_string(static_cast<int>(t.position.x)) + "," +
                 std::to_string(static_cast<int>(t.position.y)) + ") ";
        return s;
    }
    app::SdlInput input_;
};

TEST_F(SdlInputTest, MouseIsFingerZeroAndCtrlAddsAMirroredSecondFinger) {
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 100);  // screen (100, 1720)
    Step();
    EXPECT_EQ(Touches(), "0Began(100,1720) ");
    Mouse(SDL_MOUSEBUTTONUP, 50, 100);
    Step();

    SDL_SetModState(KMOD_LCTRL);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Step();
    // The second finger is the first mirrored through the screen centre: (1080 - 200, 1920 - 1520)
    // = (880, 400). It follows the mouse in the opposite direction and ends together with it.
    EXPECT_EQ(Touches(), "0Began(200,1520) 1Began(880,400) ");
    Mouse(SDL_MOUSEMOTION, 150, 200);
    Step();
    EXPECT_EQ(Touches(), "0Moved(300,1520) 1Moved(780,400) ");
    Mouse(SDL_MOUSEBUTTONUP, 150, 200);
    Step();
    EXPECT_EQ(Touches(), "0Ended(300,1520) 1Ended(780,400) ");
}

// SDL's finger ids can be any number, while the game sees small ones: 1001 and 1002 become 0 and
// 1.
TEST_F(SdlInputTest, TouchesNumberFromZeroAndBackKeysAreEscape) {
    Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 1002, 0.25f, 0.75f);
    Step();
    EXPECT_EQ(Touches(), "0Began(540,960) 1Began(270,480) ");
    Finger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
    Step();
    Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.25f);  // the freed id comes back
    Step();
    // Finger 1003 gets the lowest free number, 0, but stands behind finger 1, which has been down
    // longer. Finger 1 had no event and so is Stationary.
    EXPECT_EQ(Touches(), "1Stationary(270,480) 0Began(540,1440) ");

    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_X1);  // the mouse's back button
    Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    // The back button is released, with a frame of its own, before the key goes down, so the
    // second check rests on a fresh press of Escape.
    Mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_X1);
    Step();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input_.Handle(key);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
}

// A minimised or hidden window is the app in the background: the device's pause event, no
// frames, and the resume event when it comes back. Losing focus only lifts the fingers.
TEST_F(SdlInputTest, MinimisingIsTheBackgroundAndLosingFocusOnlyLiftsTheFingers) {
    // The doubles go in before the device is fetched, so the listener and the lifecycle work on
    // the same test device.
    platform::Platform::InstallTestDoubles(temp_ / "player");
    platform::Device& device = platform::Platform::Device();
    std::string pauses;
    device.ApplicationPause.Add([&](bool p) { pauses += p ? "pause " : "resume "; });
    app::AppLifecycle lifecycle(device, input_);
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // The steps run in order on one lifecycle, and pausesSoFar is the whole history up to that
    // step. A repeated or missing event would therefore show: losing focus while minimised must
    // not add a second "pause".
    const struct {
        SDL_Event event;
        bool background;
        const char* pausesSoFar;
    } steps[] = {
        {window(SDL_WINDOWEVENT_SHOWN), false, ""},  // the window opening is no resume
        {window(SDL_WINDOWEVENT_FOCUS_LOST), false, ""},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), false, ""},
        {window(SDL_WINDOWEVENT_MINIMIZED), true, "pause "},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), true, "pause "},
        {window(SDL_WINDOWEVENT_RESTORED), false, "pause resume "},
        {window(SDL_WINDOWEVENT_HIDDEN), true, "pause resume pause "},
        {window(SDL_WINDOWEVENT_SHOWN), false, "pause resume pause resume "},
        {app(SDL_APP_WILLENTERBACKGROUND), true, "pause resume pause resume pause "},
        {app(SDL_APP_DIDENTERFOREGROUND), false, "pause resume pause resume pause resume "},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(lifecycle.Handle(step.event));
        EXPECT_EQ(lifecycle.InBackground(), step.background) << step.pausesSoFar;
        EXPECT_EQ(pauses, step.pausesSoFar);
    }
    EXPECT_FALSE(lifecycle.Handle(window(SDL_WINDOWEVENT_RESIZED)));  // left to the input

    // Both lift a finger that is down; the game sees it cancelled.
    for (const SDL_Event& away : {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED)}) {
        // No button release is ever sent. Going away must itself end the touch, at its last
        // position, and leave finger 0 free for the next round.
        Mouse(SDL_MOUSEBUTTONDOWN, 50, 100);
        Step();
        lifecycle.Handle(away);
        Step();
        EXPECT_EQ(Touches(), "0Canceled(100,1720) ");
        // Brings the app back to the foreground for the next round, and the step after it lets the
        // cancelled touch drop out of the list.
        lifecycle.Handle(window(SDL_WINDOWEVENT_RESTORED));
        Step();
    }
}

}  // namespace

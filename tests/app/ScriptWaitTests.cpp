#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "AppFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "shell/App.h"
#include "shell/InputScript.h"

namespace {

using app::InputAction;
using app::InputScript;

// At a game time: shows an object, logs a line, or switches the UI input off.
class Timeline : public engine::Component {
public:
    engine::GameObject* late = nullptr;
    engine::EventSystem* events = nullptr;
    void Update() override {
        const float t = engine::Time::unscaledTime();
        if (t >= 0.8f && !logged_) {
            logged_ = true;
            engine::Log::Info("Victory: Gold 5");
        }
        if (t >= 1.0f && late && !late->activeSelf()) late->SetActive(true);
        if (t >= 0.5f && events && events->enabled()) events->SetEnabled(false);
    }

private:
    bool logged_ = false;
};

// A screen of buttons (screen centres on the 1080 x 1920 phone): "Buy Button" (740, 1260);
// "Locked Button" (340, 1260), not interactable; "Home Button" (540, 400) under "Reward Panel";
// "Late Button" (540, 1600), shown at 1.0 s. "Victory: Gold 5" is logged at 0.8 s; with
// `lockAt` the UI input goes off at 0.5 s.
struct ButtonScene {
    std::shared_ptr<std::vector<std::string>> clicked = std::make_shared<std::vector<std::string>>();

    void Register(bool lockAt) {
        auto clicked = this->clicked;
        // An index far above the game's own scenes, which the app registers after this one.
        engine::SceneManager::RegisterScene("Click Test", 1052, [clicked, lockAt](engine::Scene) {
            auto* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
            engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>();
            auto add = [&](const std::string& name, engine::Vector2 at, engine::Vector2 size) {
                engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
                auto* rt = static_cast<engine::RectTransform*>(go->transform());
                rt->SetParent(canvas->transform(), false);
                rt->SetAnchoredPosition(at);  // from the screen's centre (540, 960)
                rt->SetSizeDelta(size);
                go->AddComponent<engine::Image>();
                return go;
            };
            auto button = [&](const std::string& name, engine::Vector2 at) {
                engine::GameObject* go = add(name, at, {200, 100});
                go->AddComponent<engine::Button>()->onClick.AddListener(
                    [clicked, name] { clicked->push_back(name); });
                return go;
            };
            button("Buy Button", {200, 300});
            button("Locked Button", {-200, 300})->GetComponent<engine::Button>()->SetInteractable(false);
            button("Home Button", {0, -560});
            add("Reward Panel", {0, -500}, {800, 400});  // drawn later: on top
            engine::GameObject* late = button("Late Button", {0, 640});
            late->SetActive(false);
            auto* timeline = engine::GameObject::Create("Timeline")->AddComponent<Timeline>();
            timeline->late = late;
            if (lockAt) timeline->events = events;
        });
    }
};

class ScriptWaitTest : public AppFixture {
protected:
    struct Outcome {
        int exitCode;
        std::string printed;
    };
    // One run on a fresh engine and platform, as a start of the game would have.
    Outcome Play(const std::string& script, bool lockTheUi = false, double seconds = -1) {
        engine::Engine::ResetForTests();
        platform::Platform::Reset();
        ButtonScene scene;
        scene.Register(lockTheUi);
        const std::string file = temp_ / "s.txt";
        std::ofstream(file) << script;
        app::AppOptions o;
        o.headless = true;
        o.scene = "Click Test";
        o.inputFile = file;
        o.dataDir = temp_ / "player";
        o.seconds = seconds;
        app::App game(o);
        Outcome out{0, ""};
        game.print = [&](const std::string& l) { out.printed += l + "\n"; };
        out.exitCode = game.Run();
        for (const std::string& c : *scene.clicked) out.printed += "clicked " + c + "\n";
        clicked_ = *scene.clicked;
        return out;
    }
    std::vector<std::string> clicked_;
};

// Each script either plays (its clicks reach their buttons, lines met in order) or fails the run
// on its line, saying why.
TEST_F(ScriptWaitTest, ClicksAndWaitsPlayOrFailNamingTheLine) {
    const struct {
        const char* name;
        const char* script;
        bool lock;
        int exitCode;
        std::vector<std::string> says;  // in this order
    } cases[] = {
        {"a wait for a button shown later, then a click on it at once",
         "0.1 wait \"Late Button\" 2\n0 click \"Late Button\"\n",
         false,
         0,
         {"input 0.10 s: 0.1 wait \"Late Button\" 2", "input 1.0", "s: met after 0.9",
          "s: 0 click \"Late Button\"", "clicked Late Button"}},
        {"a wait for a log line, then what follows counts from it",
         "0 wait line \"Victory:\"\n0.5 click \"Buy Button\"\n",
         false,
         0,
         {"s: met after 0.8", "input 1.3", "s: 0.5 click \"Buy Button\"", "clicked Buy Button"}},
        {"a button that is not interactable",
         "0.2 click \"Locked Button\"\n",
         false,
         2,
         {"s.txt:1: cannot click \"Locked Button\": it is shown but takes no input: it is not interactable"}},
        {"a tap that lands on another object on top",
         "0.2 click \"Home Button\"\n",
         false,
         2,
         {"s.txt:1: cannot click \"Home Button\": the tap at (540, 400) lands on \"Reward Panel\", which "
          "lies on "
          "top of it"}},
        {"the UI input switched off",
         "0.7 click \"Buy Button\"\n",
         true,
         2,
         {"s.txt:1: cannot click \"Buy Button\": it is shown but takes no input: the UI takes none now"}},
        {"an unknown name lists the closest",
         "0.2 click \"buy buton\"\n",
         false,
         2,
         {"s.txt:1: no active object \"buy buton\" to click; the closest active names: \"Buy Button\""}},
        {"a wait for an object that is not shown in time",
         "# still hidden\n0.2 wait \"Late Button\" 0.5\n",
         false,
         2,
         {"s.txt:2: waited 0.50 s for \"Late Button\" to take a tap: no active object has that name; the "
          "closest "
          "active names: \""}},
        {"a wait for a line that never comes",
         "0 wait line \"Defeat:\" 1.5\n",
         false,
         2,
         {"s.txt:1: waited 1.50 s for a printed line holding \"Defeat:\"; none came"}},
        {"a wait for a button the UI stopped taking",
         "0.6 wait \"Buy Button\" 0.25\n",
         true,
         2,
         {"s.txt:1: waited 0.25 s for \"Buy Button\" to take a tap: it is shown but takes no input"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = Play(c.script, c.lock);
        EXPECT_EQ(out.exitCode, c.exitCode) << out.printed;
        std::size_t at = 0;
        for (const std::string& s : c.says) {
            const std::size_t found = out.printed.find(s, at);
            EXPECT_NE(found, std::string::npos) << "no \"" << s << "\" after the lines before it in\n"
                                                << out.printed;
            if (found != std::string::npos) at = found + s.size();
        }
    }
}

// The script's own lines (its echo of `wait line "Victory:"`) do not meet the wait: only what the
// game prints does, and only after the wait before it was met.
TEST_F(ScriptWaitTest, AWaitLineIsMetByTheGamesLinesSinceTheWaitBefore) {
    const Outcome out = Play("0 wait line \"Victory:\" 2\n0 wait line \"Victory:\" 0.5\n");
    EXPECT_EQ(out.exitCode, 2) << out.printed;
    EXPECT_NE(out.printed.find("met after 0.8"), std::string::npos) << out.printed;
    EXPECT_NE(out.printed.find("s.txt:2: waited 0.50 s for a printed line holding \"Victory:\""),
              std::string::npos)
        << out.printed;
}

// A run with waits and no --seconds lasts until the script is over and 1 s more; one cut short
// names what it did not play, with the run time where it is known.
TEST_F(ScriptWaitTest, RunsLastUntilTheScriptIsOverAndWarnOfWhatTheyCut) {
    Outcome out = Play("0 wait line \"Victory:\"\n4.5 screenshot \"" + (temp_ / "after.png") + "\"\n");
    EXPECT_EQ(out.exitCode, 0) << out.printed;
    EXPECT_NE(out.printed.find("screenshot: " + (temp_ / "after.png")), std::string::npos) << out.printed;
    // Met on frame 48, the screenshot 270 frames later, then 1 s.
    EXPECT_NE(out.printed.find("headless: ran 379 frames"), std::string::npos) << out.printed;

    out = Play("0.2 tap 5 5\n0.3 wait line \"Victory:\"\n0.1 tap 5 5\n0.3 wait \"Buy Button\"\n2 tap 5 5\n",
               false, 0.85);
    EXPECT_EQ(out.exitCode, 0) << out.printed;
    const std::string file = temp_ / "s.txt";
    const std::string warned[] = {
        "the run ends at 0.85 s, before " + file + ":3 at 0.90 s; not played in full: 0.1 tap 5 5",
        "before " + file + ":4 at 1.10 s; not played in full: 0.3 wait \"Buy Button\"",
        "before " + file + ":5; not played in full: 2 tap 5 5",  // its block has not begun
    };
    for (const std::string& w : warned) EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, w)) << w;
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, file + ":1")) << "played in full";
}

TEST(InputScriptBlocks, WaitsEndBlocksAndCountTheTimesAfterThem) {
    std::string error;
    auto s = InputScript::Parse(
        "1.0 tap 1 1\n"
        "0.5 tap 2 2\n"
        "1.0 wait \"Continue Button\"\n"
        "0.2 click \"Continue Button\"\n"
        "3.0 wait line \"Victory: Gold\" 90\n"
        "0.5 drag 1 1 2 2 2.0\n",
        "s.txt", error);
    ASSERT_TRUE(s) << error;
    const auto& a = s->actions();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(s->blocks(), 3);
    EXPECT_EQ(a[0].line, 2);  // by time in its block
    EXPECT_EQ(a[2].kind, InputAction::Kind::Wait);
    EXPECT_EQ(a[2].name, "Continue Button");
    EXPECT_DOUBLE_EQ(a[2].duration, InputScript::kDefaultWaitSeconds);
    EXPECT_EQ(a[3].block, 1);
    EXPECT_EQ(a[4].kind, InputAction::Kind::WaitLine);
    EXPECT_EQ(a[4].name, "Victory: Gold");
    EXPECT_DOUBLE_EQ(a[4].duration, 90);
    EXPECT_EQ(a[5].block, 2);
    EXPECT_DOUBLE_EQ(s->EndTime(), 1.0 + 3.0 + 0.5 + 2.0);  // every wait met at once

    const std::pair<const char*, const char*> bad[] = {
        {"1 wait", "s.txt:1: wait needs an object name or line and a text"},
        {"1 wait line", "s.txt:1: wait needs"},
        {"1 wait \"A\" 10 20", "s.txt:1: wait needs"},
        {"1 wait \"A\" 0", "s.txt:1: a wait's limit is more than 0"},
        {"1 wait line \"A\" soon", "s.txt:1: a wait's limit"},
        {"2 tap 1 1\n1.5 wait \"A\"",
         "s.txt:2: a wait comes after the lines above it in its block, and line 1 is later"},
    };
    for (auto& [text, why] : bad) {
        EXPECT_FALSE(InputScript::Parse(text, "s.txt", error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
    }
}

}  // namespace

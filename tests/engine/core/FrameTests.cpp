/*
 * Checks the engine's frame loop from the outside: probe components, phase handlers and a routine
 * write lines to one CallLog, and the tests compare it with the fixed order of phases or count its
 * lines to learn how many fixed steps ran. The probes reach the log through g_log, which the
 * fixture points at its own log for the length of a test, so they may be driven only while it is
 * set. Step moves the clock by known amounts, so the expected times and counts follow by
 * arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

CallLog* g_log = nullptr;

struct PhaseProbe : Component {
    void FixedUpdate() override { g_log->Add("c.FixedUpdate"); }
    void Update() override { g_log->Add("c.Update"); }
    void LateUpdate() override { g_log->Add("c.LateUpdate"); }
    void Mark() { g_log->Add("c.Invoke"); }
    KLONDERS_METHODS(PhaseProbe, Component, {"Mark", &PhaseProbe::Mark})
};

struct Doomed : Component {
    void OnDestroy() override { g_log->Add("c.OnDestroy"); }
};

struct Loaded : Component {
    void Awake() override { g_log->Add("scene.Awake"); }
};

// Loops without end and shows up twice in a full frame: it wakes in the Routines phase, then in
// EndOfFrame, where it starts the wait that the next frame ends.
Routine Waiter() {
    for (;;) {
        co_await NextFrame();
        g_log->Add("routine.NextFrame");
        co_await WaitForEndOfFrame();
        g_log->Add("routine.EndOfFrame");
    }
}

}  // namespace

class FrameTest : public EngineFixture {
protected:
    CallLog log;
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &log;
    }
    // The base goes first because objects may still log while it tears down, and the probes use
    // g_log without a null check.
    void TearDown() override {
        EngineFixture::TearDown();
        g_log = nullptr;
    }
};

TEST_F(FrameTest, OneFrameRunsEveryPhaseInTheFixedOrder) {
    // A phase's own name is logged after the component or routine lines of that phase, which shows
    // that handlers run last in it.
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        auto phase = static_cast<FramePhase>(p);
        Engine::AddPhaseHandler(phase, [this, phase] { log.Add(FramePhaseName(phase)); });
    }
    SceneManager::RegisterScene("S", 0, [](Scene) { GameObject::Create("x")->AddComponent<Loaded>(); });
    auto* probe = GameObject::Create("probe")->AddComponent<PhaseProbe>();
    probe->StartRoutine(Waiter());
    Step(1, 0.02f);  // Start runs; the routine reaches its end-of-frame wait

    Engine::AddPhaseHandler(FramePhase::Update, [&] {
        if (log.lines.size() > 100) return;
        probe->Invoke("Mark", 0);
        Object::Destroy(GameObject::Create("d")->AddComponent<Doomed>());
    });
    Step(1, 0.02f);  // routine NextFrame wait set at the end of the last frame ends now
    // Only the next frame is compared. It gets two Mark calls and two Doomed components, one of
    // each from the lines below and one from the Update handler, and all of them complete within
    // that frame.
    log.Clear();
    probe->Invoke("Mark", 0);
    Object::Destroy(GameObject::Create("d")->AddComponent<Doomed>());
    SceneManager::LoadScene("S", LoadSceneMode::Additive);
    Step(1, 0.02f);  // exactly one fixed step
    EXPECT_EQ(log.Joined("\n"),
              "Input\nUIEvents\n"
              "c.FixedUpdate\nFixedUpdate\nPhysics\n"
              "c.Update\nUpdate\n"
              "routine.NextFrame\nRoutines\n"
              "c.Invoke\nc.Invoke\nDelayedCalls\n"
              "Animation\n"
              "c.LateUpdate\nLateUpdate\n"
              "Tweens\nDraw\n"
              "routine.EndOfFrame\nEndOfFrame\n"
              "c.OnDestroy\nc.OnDestroy\nDestroy\n"
              "scene.Awake\nSceneOperations\n"
              "Services");
}

TEST_F(FrameTest, ClocksScaleCapAndDriveFixedSteps) {
    auto* probe = GameObject::Create("p")->AddComponent<PhaseProbe>();
    (void)probe;
    float fixedDtSeen = 0, fixedTimeSeen = 0;
    // In the fixed-step phases the clock reads fixed time: deltaTime is 0.02 here but 1/60 once
    // the frame is over.
    Engine::AddPhaseHandler(FramePhase::Physics, [&] {
        fixedDtSeen = Time::deltaTime();
        fixedTimeSeen = Time::time();
    });
    // Counts the steps since the previous call, because it empties the log afterwards.
    auto fixedSteps = [&] {
        int n = 0;
        for (auto& l : log.lines) n += l == "c.FixedUpdate";
        log.Clear();
        return n;
    };

    Step(60);  // one second at 60 fps: 50 fixed steps of 0.02
    EXPECT_EQ(fixedSteps(), 50);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_FLOAT_EQ(fixedDtSeen, 0.02f);
    EXPECT_NEAR(fixedTimeSeen, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);

    Time::SetTimeScale(0.5f);
    Step(60);
    // Scaled time gains 0.5 s, which is 25 steps of 0.02, while unscaled time gains the full
    // second.
    EXPECT_EQ(fixedSteps(), 25);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-5f);

    Time::SetTimeScale(0);
    Step(30);
    EXPECT_EQ(fixedSteps(), 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.5f, 1e-5f);

    // A long frame is capped.
    Time::SetTimeScale(1);
    Step(1, 2.0f);
    EXPECT_NEAR(Time::deltaTime(), 0.3333333f, 1e-6f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    // 0.3333 / 0.02 is 16.67, so 16 whole steps fit.
    EXPECT_EQ(fixedSteps(), 16);  // 0.333 s of fixed steps, the rest is dropped
}

TEST_F(FrameTest, ResetForTestsClearsTheWorld) {
    SceneManager::RegisterScene("S", 0, [](Scene) { GameObject::Create("x"); });
    SceneManager::LoadScene("S");
    Time::SetTimeScale(3);
    Step(2);
    // A Ref can still be asked once the reset has destroyed its object; a raw pointer could not.
    Ref<GameObject> x = GameObject::Find("x");
    ASSERT_TRUE(x);
    Engine::ResetForTests();
    EXPECT_FALSE(x);
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_FALSE(SceneManager::IsRegistered("S"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
}

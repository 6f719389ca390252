#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string> steps;
    RoutineHandle last;

    Routine Seconds(float s) {
        steps.push_back("begin");
        co_await WaitForSeconds(s);
        steps.push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        steps.push_back("real " + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        steps.push_back("child in");
        co_await NextFrame();
        steps.push_back("child out");
    }
    Routine Nested() {
        co_await Child();  // runs inside this routine
        steps.push_back("nested done " + std::to_string(Time::frameCount()));
    }
    Routine AwaitStarted() {
        co_await StartRoutine(Child());  // runs on its own; this one waits for it
        steps.push_back("parent done " + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            steps.push_back("tick");
        }
    }
    Routine HideSelfThenContinue() {
        co_await NextFrame();
        gameObject()->SetActive(false);  // stops this routine at its next wait
        steps.push_back("after hide");
        co_await NextFrame();
        steps.push_back("never");
    }
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        steps.push_back("until " + std::to_string(Time::frameCount()));
    }
};

}  // namespace

class RoutineTest : public EngineFixture {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        runner = GameObject::Create("runner")->AddComponent<Runner>();
    }
    std::string Steps() const {
        std::string s;
        for (auto& x : runner->steps) s += (s.empty() ? "" : ", ") + x;
        return s;
    }
};

TEST_F(RoutineTest, WaitsEndAtTheRightFrame) {
    RoutineHandle h = runner->StartRoutine(runner->Seconds(0.5f));
    EXPECT_EQ(Steps(), "begin");  // runs at once up to the first wait
    EXPECT_TRUE(h.running());
    Step(29);
    EXPECT_TRUE(h.running());
    Step(1);  // t = 0.5 at frame 30
    EXPECT_EQ(Steps(), "begin, after 30");
    EXPECT_TRUE(h.finished());

    // Scaled waits hold at time scale 0; realtime waits do not.
    runner->steps.clear();
    Time::SetTimeScale(0);
    RoutineHandle scaled = runner->StartRoutine(runner->Seconds(0.1f));
    runner->StartRoutine(runner->Realtime(0.1f));
    Step(10);
    EXPECT_TRUE(scaled.running());
    EXPECT_EQ(Steps(), "begin, real 36");
    Time::SetTimeScale(1);
    Step(6);
    EXPECT_EQ(Steps(), "begin, real 36, after 46");

    // A zero wait still lasts one frame; WaitUntil is checked from the next frame on.
    runner->steps.clear();
    runner->StartRoutine(runner->Seconds(0));
    bool flag = true;
    runner->StartRoutine(runner->Until(&flag));
    EXPECT_EQ(Steps(), "begin");
    Step();
    EXPECT_EQ(Steps(), "begin, after 47, until 47");
}

TEST_F(RoutineTest, AwaitingRoutinesNestedOrStarted) {
    RoutineHandle nested = runner->StartRoutine(runner->Nested());
    RoutineHandle parent = runner->StartRoutine(runner->AwaitStarted());
    EXPECT_EQ(Steps(), "child in, child in");
    Step();
    // Both children end in frame 1 and both parents go on in the same pass.
    EXPECT_EQ(Steps(), "child in, child in, child out, nested done 1, child out, parent done 1");
    EXPECT_TRUE(nested.finished());
    EXPECT_TRUE(parent.finished());
}

TEST_F(RoutineTest, StopsByHandleByStopAllAndByDeactivationButNotByDisabling) {
    RoutineHandle a = runner->StartRoutine(runner->Forever());
    Step(2);
    EXPECT_EQ(Steps(), "tick, tick");
    runner->SetEnabled(false);  // disabling the component does not stop routines
    Step();
    EXPECT_EQ(runner->steps.size(), 3u);
    runner->StopRoutine(a);
    Step();
    EXPECT_EQ(runner->steps.size(), 3u);
    EXPECT_TRUE(a.finished());
    EXPECT_TRUE(a.valid());

    runner->SetEnabled(true);
    runner->steps.clear();
    RoutineHandle b = runner->StartRoutine(runner->Forever());
    RoutineHandle c = runner->StartRoutine(runner->HideSelfThenContinue());
    Step();
    EXPECT_EQ(Steps(), "tick, after hide");  // the hiding routine runs on until its next wait
    EXPECT_TRUE(b.finished());
    EXPECT_TRUE(c.finished());
    Step(3);
    EXPECT_EQ(Steps(), "tick, after hide");

    // Inactive objects refuse new routines; reactivation does not restart old ones.
    RoutineHandle refused = runner->StartRoutine(runner->Forever());
    EXPECT_TRUE(refused.finished());
    EXPECT_TRUE(LogHas(LogLevel::Warning, "inactive"));
    runner->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(Steps(), "tick, after hide");

    runner->StartRoutine(runner->Forever());
    runner->StartRoutine(runner->Forever());
    runner->StopAllRoutines();
    Step();
    EXPECT_EQ(Steps(), "tick, after hide");

    // Destroying the object ends them too (and frees their frames: ASan checks).
    RoutineHandle d = runner->StartRoutine(runner->Forever());
    Object::Destroy(runner->gameObject());
    Step();
    EXPECT_TRUE(d.finished());
}

TEST_F(RoutineTest, AStoppedChildReleasesItsWaiterAndEngineRoutinesNeedNoOwner) {
    Runner* other = GameObject::Create("other")->AddComponent<Runner>();
    RoutineHandle child = other->StartRoutine(other->Forever());
    auto waiter = [](RoutineHandle h, int* done) -> Routine {
        co_await h;
        *done = Time::frameCount();
    };
    int done = 0;
    Engine::StartRoutine(waiter(child, &done));
    Step(2);
    EXPECT_EQ(done, 0);
    other->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(done, 3);
}

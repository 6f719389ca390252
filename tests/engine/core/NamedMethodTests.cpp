/*
 * Checks calling component methods by name: delayed and repeating calls through Invoke, direct
 * calls through CallMethod, and SendMessage to a whole object. KLONDERS_METHODS gives a type its
 * table of names and names the base whose table it extends. The methods append a line to calls,
 * some with the frame number, so a test can tell what ran, in which order and when. Step advances
 * frames of 1/60 s, which turns delays into frame counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

struct Fighter : Component {
    std::vector<std::string> calls;
    void EndSpecial() { calls.push_back("EndSpecial@" + std::to_string(Time::frameCount())); }
    void Hit(int damage) { calls.push_back("Hit " + std::to_string(damage)); }
    // Logs tenths as a whole number, so 2 passed as an int reads "Speed 20" and no float
    // formatting gets into the comparison.
    void Speed(float s) { calls.push_back("Speed " + std::to_string(static_cast<int>(s * 10))); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    virtual void Taunt() { calls.push_back("Fighter.Taunt"); }
    KLONDERS_METHODS(Fighter, Component, {"EndSpecial", &Fighter::EndSpecial}, {"Hit", &Fighter::Hit},
                     {"Speed", &Fighter::Speed}, {"Say", &Fighter::Say}, {"Taunt", &Fighter::Taunt})
};

// Taunt needs no table entry here, because a call through the base's member pointer is still
// virtual. Hit2 overrides nothing; it takes over the name "Hit" only through the table.
struct Boss : Fighter {
    void Taunt() override { calls.push_back("Boss.Taunt"); }
    void Hit2(int damage) { calls.push_back("Boss.Hit " + std::to_string(damage)); }
    KLONDERS_METHODS(Boss, Fighter, {"Hit", &Boss::Hit2})
};

struct Listener : Component {
    int hits = 0;
    void Hit(int d) { hits += d; }
    KLONDERS_METHODS(Listener, Component, {"Hit", &Listener::Hit})
};

}  // namespace

class NamedMethodTest : public EngineFixture {
protected:
    Fighter* f = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        f = GameObject::Create("fighter")->AddComponent<Fighter>();
    }
};

TEST_F(NamedMethodTest, InvokeNeverRunsInlineAndHoldsAtTimeScaleZero) {
    Engine::AddPhaseHandler(FramePhase::Update, [&] {
        if (Time::frameCount() == 1) f->Invoke("EndSpecial", 0);  // from Update: the same frame's pass
    });
    f->Invoke("EndSpecial", 0);
    EXPECT_TRUE(f->calls.empty());
    EXPECT_TRUE(f->IsInvoking("EndSpecial"));
    Step();
    // One call was asked for before the frame and one during its Update, and both fire in the
    // delayed-call pass of frame 1.
    EXPECT_EQ(f->calls, (std::vector<std::string>{"EndSpecial@1", "EndSpecial@1"}));
    EXPECT_FALSE(f->IsInvoking());

    f->calls.clear();
    Time::SetTimeScale(0);
    f->Invoke("EndSpecial", 0);
    f->Invoke("EndSpecial", 0.1f);
    // Even the call with delay 0 waits while time stands still. These are frames 2 to 21.
    Step(20);
    EXPECT_TRUE(f->calls.empty());
    Time::SetTimeScale(1);
    Step(7);  // 0.1 s of scaled time from here
    // The zero delay fires in the first moving frame, 22. The 0.1 s delay needs six frames of 1/60
    // s, 22 to 27.
    EXPECT_EQ(f->calls, (std::vector<std::string>{"EndSpecial@22", "EndSpecial@27"}));
}

TEST_F(NamedMethodTest, CancelInvokeOfANameCancelsEveryPendingCallOfIt) {
    f->Invoke("EndSpecial", 0.1f);
    f->Invoke("EndSpecial", 0.2f);
    f->Invoke("Hit", 0.1f, MethodArg{5});
    f->InvokeRepeating("Taunt", 0.05f, 0.05f);
    EXPECT_TRUE(f->IsInvoking("EndSpecial"));
    f->CancelInvoke("EndSpecial");
    EXPECT_FALSE(f->IsInvoking("EndSpecial"));
    EXPECT_TRUE(f->IsInvoking());
    Step(12);  // 0.2 s; calls due together fire in the order they were scheduled
    // Taunt is due at 0.05, 0.1, 0.15 and 0.2 s, and Hit at 0.1 s. Hit was scheduled first, so it
    // comes before the second Taunt.
    EXPECT_EQ(f->calls, (std::vector<std::string>{"Fighter.Taunt", "Hit 5", "Fighter.Taunt", "Fighter.Taunt",
                                                  "Fighter.Taunt"}));
    f->CancelInvoke();
    EXPECT_FALSE(f->IsInvoking());
    Step(12);
    EXPECT_EQ(f->calls.size(), 5u);

    // An unknown name is only warned about and leaves nothing pending.
    f->Invoke("NoSuch", 0);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "NoSuch"));
    EXPECT_FALSE(f->IsInvoking());
}

TEST_F(NamedMethodTest, DelayedCallsFireOnInactiveObjectsAndEndWithTheComponent) {
    f->Invoke("EndSpecial", 0.05f);
    f->SetEnabled(false);
    f->gameObject()->SetActive(false);
    Step(4);
    // 0.05 s is three frames. Neither the disabled component nor the inactive object holds the
    // call back.
    EXPECT_EQ(f->calls, (std::vector<std::string>{"EndSpecial@3"}));

    Ref<Fighter> ref = f;
    f->InvokeRepeating("EndSpecial", 0.0f, 0.02f);
    Object::Destroy(f->gameObject());
    Step(3);  // the repeat fired in the first frame, then the destroy ended it
    EXPECT_FALSE(ref);
}

TEST_F(NamedMethodTest, TablesInheritOverrideAndConvertArguments) {
    Boss* b = f->gameObject()->AddComponent<Boss>();
    EXPECT_TRUE(b->CallMethod("EndSpecial"));  // from the base table
    EXPECT_TRUE(b->CallMethod("Taunt"));       // virtual: the override runs
    EXPECT_TRUE(b->CallMethod("Hit", 3));      // the subclass's own entry wins
    EXPECT_TRUE(b->CallMethod("Speed", 2));    // an int where a float is expected
    EXPECT_TRUE(b->CallMethod("Say"));         // no argument: the default
    // A string cannot become an int, so the method is not run, and the log line names the type it
    // takes.
    EXPECT_FALSE(b->CallMethod("Hit", std::string("x")));
    EXPECT_TRUE(LogHas(LogLevel::Warning, "takes int"));
    EXPECT_EQ(b->calls,
              (std::vector<std::string>{"EndSpecial@0", "Boss.Taunt", "Boss.Hit 3", "Speed 20", "Say "}));
}

TEST_F(NamedMethodTest, SendMessageReachesEveryReceiverAndWarnsWithoutOne) {
    auto* l = f->gameObject()->AddComponent<Listener>();
    f->gameObject()->SendMessage("Hit", 4);
    // The two receivers share no base that declares Hit; SendMessage finds it by name in both
    // tables.
    EXPECT_EQ(f->calls, (std::vector<std::string>{"Hit 4"}));
    EXPECT_EQ(l->hits, 4);

    f->gameObject()->SendMessage("Nope");
    EXPECT_TRUE(LogHas(LogLevel::Warning, "'Nope'"));
    EXPECT_TRUE(LogHas(LogLevel::Warning, "Listener"));
    // The warning from the call above would otherwise be counted too.
    Log::ClearEntries();
    f->gameObject()->SendMessage("Nope", {}, false);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

/*
 * Runs a small controller written in JSON through AnimatorRuntime and compares the fired events
 * and reached states with hand-computed times. The fixture loads the JSON through DataRegistry,
 * gives the runtime the base controller and installs a handler that appends each event as text to
 * `fired`. A test sets parameters, calls Update with a chosen length and takes what fired since
 * its last look. Animation time moves only through Update, so long frames and exact boundaries can
 * be staged.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/AnimatorRuntime.h"
#include "engine/DataRegistry.h"
#include "engine/EngineData.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// idle and cycle last 1 s, so their normalized time equals seconds. The attack events are placed
// by frame at 10 per second: frame 1 is 0.1 s and frame 5 is 0.5 s, the clip's very end.
// fighter_heavy takes over the states of fighter and swaps only the attack clip, so the state is
// still named attack while heavy plays.
const char* kAnimation = R"({
  "clips": [
    { "id": "idle", "length": 1, "loop": true },
    { "id": "cycle", "length": 1, "loop": true, "events": [
        { "time": 0.05, "function": "Wrap" },
        { "time": 0.2, "function": "A", "int": 1 },
        { "time": 0.5, "function": "B", "float": 0.5 },
        { "time": 0.9, "function": "C", "string": "c" } ] },
    { "id": "attack", "length": 0.5, "frameRate": 10, "events": [
        { "frame": 1, "function": "Hit", "ref": { "type": "audioClip", "id": "sfx" } },
        { "frame": 5, "function": "End" } ] },
    { "id": "heavy", "length": 1, "events": [ { "time": 0.6, "function": "HeavyHit" } ] },
    { "id": "hurt", "length": 0.3 }
  ],
  "controllers": [
    { "id": "fighter",
      "parameters": [ { "name": "attack", "type": "trigger" }, { "name": "hit", "type": "trigger" },
                      { "name": "moving", "type": "bool" }, { "name": "power", "type": "int", "default": 3 } ],
      "states": [
        { "name": "idle", "clip": "idle", "transitions": [
            { "to": "attack", "conditions": [ { "parameter": "attack" } ] },
            { "to": "cycle", "conditions": [ { "parameter": "moving" } ] } ] },
        { "name": "attack", "clip": "attack", "transitions": [ { "to": "idle", "exitTime": 1 } ] },
        { "name": "cycle", "clip": "cycle", "transitions": [
            { "to": "idle", "conditions": [ { "parameter": "moving", "mode": "ifNot" } ], "duration": 0.25 } ] },
        { "name": "hurt", "clip": "hurt", "transitions": [ { "to": "idle", "exitTime": 1 } ] }
      ],
      "anyState": [ { "to": "hurt", "conditions": [ { "parameter": "hit" } ], "canTransitionToSelf": false } ] },
    { "id": "fighter_heavy", "override": "fighter", "clips": { "attack": "heavy" } }
  ]
})";

// The argument is a variant, so at most one branch adds text, and an event without an argument
// stays a bare name such as Wrap.
std::string Describe(const AnimationEvent& e) {
    std::string s = e.functionName;
    if (auto* i = std::get_if<int>(&e.arg)) s += "(" + std::to_string(*i) + ")";
    // to_string prints six decimals; cutting to three characters turns 0.500000 into 0.5.
    if (auto* f = std::get_if<float>(&e.arg)) s += "(" + std::to_string(*f).substr(0, 3) + ")";
    if (auto* t = std::get_if<std::string>(&e.arg)) s += "(" + *t + ")";
    if (auto* r = std::get_if<AssetRef>(&e.arg)) s += "(" + r->type + ":" + r->id + ")";
    return s;
}

class AnimatorRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineData::Register(data);
        // The sfx entry is there because the Hit event refers to it by id.
        DataErrors errors = data.LoadFromTexts({{"sprites.json", R"({"sprites": []})"},
                                                {"audio.json", R"({"clips": [{"id": "sfx", "length": 0.2}]})"},
                                                {"animation/fighter.json", kAnimation}});
        // A fatal failure in SetUp keeps the test body from running on missing controllers.
        ASSERT_TRUE(errors.Empty()) << errors.Message();
        base = data.FindShared<AnimatorController>(AnimatorController::kType, "fighter");
        heavy = data.FindShared<AnimatorController>(AnimatorController::kType, "fighter_heavy");
        anim.SetController(base);
        anim.SetEventHandler([this](const AnimationEvent& e) { fired.push_back(Describe(e)); });
    }
    // Returns the collected events and leaves the list empty, so each check sees only what fired
    // since the one before.
    std::vector<std::string> Take() { return std::exchange(fired, {}); }

    DataRegistry data;
    std::shared_ptr<const AnimatorController> base, heavy;
    AnimatorRuntime anim;
    std::vector<std::string> fired;
};

TEST_F(AnimatorRuntimeTest, LongFrameFiresEachEventOnceInOrderAcrossLoopWrap) {
    anim.SetBool("moving", true);  // keeps "cycle" playing
    anim.Play("cycle");
    anim.Update(0.1f);
    EXPECT_EQ(Take(), std::vector<std::string>{"Wrap"});
    anim.Update(1.05f);  // 0.1 -> 1.15: past A, B, C, the wrap, and Wrap again
    EXPECT_EQ(Take(), (std::vector<std::string>{"A(1)", "B(0.5)", "C(c)", "Wrap"}));
    // A frame of zero length must not fire the last event again.
    anim.Update(0.0f);
    EXPECT_TRUE(Take().empty());
    anim.Update(0.1f);  // 1.15 -> 1.25
    EXPECT_EQ(Take(), std::vector<std::string>{"A(1)"});
    // normalizedTime keeps the finished loops: 1.25 is one full loop and a quarter, not 0.25.
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-5f);

    anim.speed = 0;  // held: no time, no events
    anim.Update(5.0f);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-5f);
}

TEST_F(AnimatorRuntimeTest, LongFrameRunsThroughStatesAndConsumesTheTrigger) {
    anim.SetTrigger("attack");
    anim.Update(0.7f);  // idle -> attack (0.5 s, events at 0.1 and 0.5) -> exit time -> idle for 0.2 s
    EXPECT_EQ(Take(), (std::vector<std::string>{"Hit(audioClip:sfx)", "End"}));
    AnimatorStateInfo info = anim.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("idle"));
    // The 0.2 s left over from the 0.7 s frame after the attack's 0.5 s are spent in idle, not
    // dropped.
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-5f);
    EXPECT_FALSE(anim.GetBool("attack"));  // consumed by the transition that used it
    anim.Update(1.0f);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("idle"));  // not taken again
}

TEST_F(AnimatorRuntimeTest, UnusedTriggerWaitsAndAnyStateRespectsSelfRule) {
    anim.SetBool("moving", true);
    anim.Play("cycle");
    anim.SetTrigger("attack");
    anim.Update(0.1f);
    EXPECT_TRUE(anim.GetBool("attack"));  // "cycle" has no transition on it: it stays set
    anim.SetBool("moving", false);
    anim.Update(0.1f);  // cross-fade to idle starts
    EXPECT_TRUE(anim.IsInTransition());
    EXPECT_TRUE(anim.GetNextAnimatorStateInfo().IsName("idle"));
    // The fade lasts 0.25 s and began with the previous frame, so 0.1 + 0.2 = 0.3 s carries it
    // past its end.
    anim.Update(0.2f);  // fade done; idle takes the waiting trigger at once
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("attack"));
    EXPECT_FALSE(anim.GetBool("attack"));

    // The attack state has no transition on hit; the any-state rule is what leads to hurt.
    anim.SetTrigger("hit");
    anim.Update(0.01f);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("hurt"));
    anim.SetTrigger("hit");
    anim.Update(0.01f);  // no any-state transition into itself
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("hurt"));
    // Both 0.01 s frames count towards the same run of hurt. Had the state restarted, only 0.01 /
    // 0.3 would show.
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo().normalizedTime, 0.02f / 0.3f, 1e-4f);
    // The refused transition does not use up its trigger.
    EXPECT_TRUE(anim.GetBool("hit"));
}

TEST_F(AnimatorRuntimeTest, ControllerSwapAndRestore) {
    anim.SetBool("moving", true);
    // 7 and true both differ from the defaults, 3 and false, so the reset by the controller swap
    // can be seen.
    anim.SetInteger("power", 7);
    anim.Update(0.3f);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("cycle"));
    // Throws away what cycle fired, so the next look shows the heavy clip's events alone.
    Take();

    anim.SetController(heavy);  // fresh start: default state, default parameters
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("idle"));
    EXPECT_FALSE(anim.GetBool("moving"));
    EXPECT_EQ(anim.GetInteger("power"), 3);
    EXPECT_FLOAT_EQ(anim.GetClipLength("heavy"), 1.0f);
    anim.SetTrigger("attack");
    // 0.65 s is past the heavy event at 0.6 and also past the whole 0.5 s base clip, so a result
    // of HeavyHit alone proves the override was used.
    anim.Update(0.65f);
    EXPECT_EQ(Take(), std::vector<std::string>{"HeavyHit"});
    EXPECT_EQ(anim.GetCurrentClipInfo().name(), "heavy");

    anim.SetController(base);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("idle"));
    EXPECT_FLOAT_EQ(anim.GetClipLength("attack"), 0.5f);
    anim.SetTrigger("attack");
    // 0.15 s passes Hit at 0.1 s but stays short of End at 0.5 s, leaving the attack in progress
    // for the next check.
    anim.Update(0.15f);
    EXPECT_EQ(Take(), std::vector<std::string>{"Hit(audioClip:sfx)"});
    anim.SetController(base);  // the same controller again changes nothing
    // A restart would have put the runtime back in idle.
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("attack"));
}

TEST_F(AnimatorRuntimeTest, UnknownOrMistypedParameterWarnsOnceAndChangesNothing) {
    // The log is static and outlives a test, so it is emptied before warnings are counted.
    Log::ClearEntries();
    anim.SetOwnerName("Hero");
    anim.SetBool("jumping", true);
    anim.SetBool("jumping", true);
    EXPECT_FALSE(anim.GetBool("jumping"));
    anim.SetInteger("moving", 2);
    EXPECT_FALSE(anim.GetBool("moving"));
    // One warning per parameter: jumping is set twice and read once but reported once, and moving
    // adds the second for its wrong type.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Animator on \"Hero\" (controller \"fighter\"): parameter \"jumping\" does not exist"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"moving\" is a bool, not a int"));
}

}  // namespace

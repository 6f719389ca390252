/*
 * Drives AnimatorRuntime without any game objects: controllers are loaded from JSON text into a
 * DataRegistry, time is passed by hand through Update, and the results are read from state info
 * and from fired events. The fixture turns the events into strings in one list, which Take
 * empties, so a test must drain it before checking the next stretch of time. Two further tests
 * stand apart from the fixture: one loads faulty data and checks which fields are reported, the
 * other compares a looping clip's local time with fmod.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <variant>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorRuntime.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

const char* kAnimation = R"({
  "clips": [
    { "id": "idle", "length": 1, "loop": true },
    { "id": "cycle", "length": 1, "loop": true, "events": [
        { "time": 0, "function": "Zero" },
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

// Writes an event as its name plus its argument in brackets. The variant holds one alternative at
// a time, so at most one branch adds text, and an event without an argument gives the bare name.
// Floats are cut to three characters, so 0.5 goes from "0.500000" to "0.5"; test values need to
// fit in that.
std::string Describe(const AnimationEvent& e) {
    std::string s = e.functionName;
    if (auto* i = std::get_if<int>(&e.arg)) s += "(" + std::to_string(*i) + ")";
    if (auto* f = std::get_if<float>(&e.arg)) s += "(" + std::to_string(*f).substr(0, 3) + ")";
    if (auto* t = std::get_if<std::string>(&e.arg)) s += "(" + *t + ")";
    if (auto* r = std::get_if<AssetRef>(&e.arg)) s += "(" + r->type + ":" + r->id + ")";
    return s;
}

class AnimatorRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineData::Register(data);
        DataErrors errors =
            data.LoadFromTexts({{"sprites.json", R"({"sprites": []})"},
                                {"audio.json", R"({"clips": [{"id": "sfx", "length": 0.2}]})"},
                                {"animation/fighter.json", kAnimation}});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with
        // controllers from a load that reported errors.
        ASSERT_TRUE(errors.Empty()) << errors.Message();
        base = data.FindShared<AnimatorController>(AnimatorController::kType, "fighter");
        heavy = data.FindShared<AnimatorController>(AnimatorController::kType, "fighter_heavy");
        anim.SetController(base);
        // Set once here; the handler stays in place when a test later swaps the controller.
        anim.SetEventHandler([this](const AnimationEvent& e) { fired.push_back(Describe(e)); });
    }
    // Hands over the list and leaves it empty, so each check sees just the events fired since the
    // last Take.
    std::vector<std::string> Take() { return std::exchange(fired, {}); }

    DataRegistry data;
    std::shared_ptr<const AnimatorController> base, heavy;
    AnimatorRuntime anim;
    std::vector<std::string> fired;
};

TEST_F(AnimatorRuntimeTest, LongFrameFiresEachEventOnceInOrderAcrossLoopWrap) {
    anim.SetBool("moving", true);  // keeps "cycle" playing
    anim.Play("cycle");
    anim.Update(0.1f);  // entering fires the event at 0 too
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zero", "Wrap"}));
    anim.Update(1.05f);  // 0.1 -> 1.15: past A, B, C, the wrap (Zero once), and Wrap again
    EXPECT_EQ(Take(), (std::vector<std::string>{"A(1)", "B(0.5)", "C(c)", "Zero", "Wrap"}));
    // A step of zero must not fire again what lies at or before the current time.
    anim.Update(0.0f);
    EXPECT_TRUE(Take().empty());
    anim.Update(0.1f);  // 1.15 -> 1.25
    // Only A is crossed, as it lies at 1.2 in the second lap. The normalized time below keeps
    // counting laps, so it reads 1.25 and not 0.25.
    EXPECT_EQ(Take(), std::vector<std::string>{"A(1)"});
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-5f);

    anim.speed = 0;  // held: no time, no events
    anim.Update(5.0f);
    EXPECT_TRUE(Take().empty());
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo().normalizedTime, 1.25f, 1e-5f);
}

TEST_F(AnimatorRuntimeTest, LongFrameRunsThroughStatesAndConsumesTheTrigger) {
    anim.SetTrigger("attack");
    anim.Update(0.7f);  // idle -> attack (0.5 s, events at 0.1 and 0.5) -> exit time -> idle for 0.2 s
    // "End" sits at 0.5 s, the same moment as the exit time, and must still fire before the state
    // is left.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Hit(audioClip:sfx)", "End"}));
    AnimatorStateInfo info = anim.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("idle"));
    // The trigger is taken before idle uses up any time, so 0.7 - 0.5 leaves 0.2 s, which is 0.2
    // of idle's 1 s clip.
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
    // The fade lasts 0.25. The previous update already ran 0.1 of it, so 0.15 is left and this
    // step of 0.2 both ends the fade and goes on into the next transition.
    anim.Update(0.2f);  // fade done; idle takes the waiting trigger at once
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("attack"));
    EXPECT_FALSE(anim.GetBool("attack"));

    anim.SetTrigger("hit");
    anim.Update(0.01f);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("hurt"));
    anim.SetTrigger("hit");
    anim.Update(0.01f);  // no any-state transition into itself
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("hurt"));
    // Both steps add up in one visit: 0.02 s of a 0.3 s clip. Had the state re-entered itself, the
    // time would have started over and read 0.01 / 0.3. The trigger stays set because no
    // transition used it.
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo().normalizedTime, 0.02f / 0.3f, 1e-4f);
    EXPECT_TRUE(anim.GetBool("hit"));
}

TEST_F(AnimatorRuntimeTest, ControllerSwapAndRestore) {
    anim.SetBool("moving", true);
    anim.SetInteger("power", 7);
    anim.Update(0.3f);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("cycle"));
    // Drops the events "cycle" fired on the way, so that the check after the swap sees only those
    // of the new controller.
    Take();

    anim.SetController(heavy);  // fresh start: default state, default parameters
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("idle"));
    EXPECT_FALSE(anim.GetBool("moving"));
    EXPECT_EQ(anim.GetInteger("power"), 3);
    EXPECT_FLOAT_EQ(anim.GetClipLength("heavy"), 1.0f);
    anim.SetTrigger("attack");
    anim.Update(0.65f);
    // The state is still "attack" but now plays "heavy", whose event is at 0.6 s. With the base
    // clip, the same 0.65 s would have given "Hit" and "End".
    EXPECT_EQ(Take(), std::vector<std::string>{"HeavyHit"});
    EXPECT_EQ(anim.GetCurrentClipInfo().name(), "heavy");

    anim.SetController(base);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("idle"));
    EXPECT_FLOAT_EQ(anim.GetClipLength("attack"), 0.5f);
    anim.SetTrigger("attack");
    anim.Update(0.15f);
    EXPECT_EQ(Take(), std::vector<std::string>{"Hit(audioClip:sfx)"});
    anim.SetController(base);  // the same controller again changes nothing
    // A restart would have put it back in "idle", and with the trigger already used it would have
    // stayed there.
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("attack"));
}

TEST_F(AnimatorRuntimeTest, UnknownOrMistypedParameterWarnsOnceAndChangesNothing) {
    // Clears the log after SetUp, so the count below covers this test alone.
    Log::ClearEntries();
    anim.SetOwnerName("Hero");
    anim.SetBool("jumping", true);
    anim.SetBool("jumping", true);
    EXPECT_FALSE(anim.GetBool("jumping"));
    anim.SetInteger("moving", 2);
    EXPECT_FALSE(anim.GetBool("moving"));
    // One warning per parameter: "jumping" is set twice and read once but counts once, and setting
    // the bool "moving" as an integer adds the second.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning,
                      "Animator on \"Hero\" (controller \"fighter\"): parameter \"jumping\" does not exist"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"moving\" is a bool, not a int"));
}

}  // namespace

namespace {

// One load has to report all of these faults, each under its file, object id and field path,
// instead of stopping at the first. The data mixes names that lead nowhere, a comparison mode that
// does not suit a trigger, a transition that could never be decided and two overrides that name
// each other.
TEST(AnimatorController, FaultsAreReportedByFieldAndNothingCrashes) {
    const char* broken = R"({
      "clips": [ { "id": "a", "length": 0.5, "events": [ { "frame": 40, "function": "X" } ] } ],
      "controllers": [
        { "id": "bad", "parameters": [ { "name": "n", "type": "int" }, { "name": "go", "type": "trigger" } ],
          "defaultState": "nowhere",
          "states": [
            { "name": "s", "clip": "a", "transitions": [
                { "to": "t", "conditions": [ { "parameter": "go", "mode": "greater" } ] },
                { "to": "s", "conditions": [ { "parameter": "m" } ] },
                { "to": "s" } ] },
            { "name": "u", "clip": "zzz" } ] },
        { "id": "over", "override": "bad", "clips": { "b": "a" } },
        { "id": "loop1", "override": "loop2" }, { "id": "loop2", "override": "loop1" }
      ] })";
    DataRegistry data;
    EngineData::Register(data);
    DataErrors errors = data.LoadFromTexts({{"sprites.json", R"({"sprites": []})"},
                                            {"audio.json", R"({"clips": []})"},
                                            {"animation/bad.json", broken}});
    const char* file = "animation/bad.json";
    EXPECT_TRUE(errors.Has(file, "a", "events[0].frame")) << errors.Message();  // past the clip's 30 frames
    EXPECT_TRUE(errors.Has(file, "bad", "defaultState"));
    EXPECT_TRUE(errors.Has(file, "bad", "states[0].transitions[0].to"));
    EXPECT_TRUE(errors.Has(file, "bad", "states[0].transitions[0].conditions[0].mode"));
    EXPECT_TRUE(errors.Has(file, "bad", "states[0].transitions[1].conditions[0].parameter"));
    EXPECT_TRUE(errors.Has(file, "bad", "states[0].transitions[2]"));  // neither exit time nor condition
    EXPECT_TRUE(errors.Has(file, "bad", "states[1].clip"));
    EXPECT_TRUE(errors.Has(file, "over", "clips.b"));  // the base plays no clip "b"
    // The ids are "loop1" and "loop2", so this relies on Has matching part of an id; the cycle may
    // be reported on either one.
    EXPECT_TRUE(errors.Has(file, "loop", "override"));

    // The broken controller still runs without harm.
    AnimatorRuntime anim(data.FindShared<AnimatorController>(AnimatorController::kType, "bad"));
    anim.SetTrigger("go");
    anim.SetInteger("n", 4);
    // Runs 1.5 s, well past the 0.5 s clip. Although the default state and the transition targets
    // are faulty, it must settle in "s".
    for (int i = 0; i < 5; ++i) anim.Update(0.3f);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("s"));
    AnimatorRuntime empty(std::make_shared<AnimatorController>());
    empty.SetBool("x", true);
    empty.Update(1.0f);
    // With no states at all there is no current one, which is reported as index -1.
    EXPECT_EQ(empty.GetCurrentAnimatorStateInfo().stateIndex, -1);
}

}  // namespace

namespace {

// The laps taken without fmod land on the very bits fmod gives, at and around every lap edge.
TEST(AnimationClip, LoopedLocalTimeIsFmodOfThePlayTimeBitForBit) {
    AnimationClip clip;
    clip.loop = true;
    for (float length : {0.5f, 1.0f / 3.0f, 0.7f}) {
        clip.length = length;
        // Widened before multiplying, so products such as 7.25 * len are exact and land on the
        // intended point of a lap; in float they could round to one side of it.
        const double len = length;
        for (double t :
             {0.0, -0.0, 1e-9, len * 0.5, std::nextafter(len, 0.0), len, std::nextafter(len, 9.0), len * 1.5,
              std::nextafter(2 * len, 0.0), 2 * len, 2.5 * len, 7.25 * len, -0.25 * len, -len, -3.5 * len}) {
            // fmod keeps the sign of the time, so a negative remainder is moved up by one lap:
            // -0.25 * len becomes 0.75 * len. For -len the remainder is -0.0, which is not below
            // zero and stays as it is.
            double r = std::fmod(t, len);
            if (r < 0) r += length;
            // Compares bits because == treats 0.0 and -0.0 as equal. A time just below a lap edge
            // rounds to the full length when cast to float, so the result may equal length itself.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(clip.LocalTime(t)),
                      std::bit_cast<std::uint32_t>(static_cast<float>(r)))
                << "length " << length << ", time " << t;
        }
    }
}

}  // namespace

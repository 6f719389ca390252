/*
 * Runs the Animator and ClipPlayer components inside the engine's frame loop. The fixture loads
 * sprites, audio and a controller from JSON, then builds a fighter with a child arm, a sprite
 * renderer, an animator and a Receiver. Each Step advances the animation, which writes its pose to
 * the object and its child and calls event methods by name; Receiver notes those calls in the
 * fixture's log. The tests check that log, the pose, and the animator's place in the frame.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/render/SpriteRenderer.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

const char* kSprites = R"({ "sprites": [ { "id": "a0" }, { "id": "a1" }, { "id": "b0" } ] })";
const char* kAudio = R"({ "clips": [ { "id": "whoosh", "length": 0.2 } ] })";
// "swing" has no exit time, so it loops until "stop" is set. Its second sprite key is at frame 2
// of 20 per second, so 0.1 s. The position track reaches the child through its name, "Arm", which
// has to match the object made in SetUp.
const char* kAnimation = R"({
  "clips": [
    { "id": "idle", "length": 1, "loop": true },
    { "id": "swing", "length": 0.25, "loop": true, "frameRate": 20,
      "tracks": [
        { "property": "sprite", "keys": [ { "frame": 0, "sprite": "a0" }, { "frame": 2, "sprite": "a1" } ] },
        { "property": "position", "path": "Arm", "keys": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.25, "x": 1, "y": 0.5 } ] },
        { "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 0.25, "value": 0 } ] }
      ],
      "events": [
        { "time": 0.05, "function": "Hit", "int": 1 },
        { "time": 0.1, "function": "Sound", "ref": { "type": "audioClip", "id": "whoosh" } },
        { "time": 0.2, "function": "Hit", "int": 2 } ] },
    { "id": "pop", "length": 0.5, "events": [ { "time": 0.5, "function": "Done" } ],
      "tracks": [ { "property": "scale", "keys": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.5, "x": 1, "y": 1 } ] } ] }
  ],
  "controllers": [
    { "id": "fighter", "parameters": [ { "name": "attack", "type": "trigger" }, { "name": "stop", "type": "trigger" } ],
      "states": [
        { "name": "idle", "clip": "idle", "transitions": [ { "to": "swing", "conditions": [ { "parameter": "attack" } ] } ] },
        { "name": "swing", "clip": "swing", "transitions": [ { "to": "idle", "conditions": [ { "parameter": "stop" } ] } ] } ] }
  ]
})";

// Receives animation events by name, on a component other than the animator.
struct Receiver : Component {
    // Borrowed and not checked for null, so it must be set before the first event arrives.
    std::vector<std::string>* log = nullptr;
    void Hit(int n) { log->push_back("Hit " + std::to_string(n)); }
    void Sound(const AssetRef& r) { log->push_back("Sound " + r.id); }
    void Done() { log->push_back("Done"); }
    // Event names from the clips are matched against this table, so a method has to be listed here
    // to receive them.
    KLONDERS_METHODS(Receiver, Component, {"Hit", &Receiver::Hit}, {"Sound", &Receiver::Sound},
                     {"Done", &Receiver::Done})
};

// Records, late in the frame, which state the animator shows.
struct LateProbe : Component {
    Animator* animator = nullptr;
    std::string seen;
    // A delay of zero still does not call Attack from inside Update; it runs later in the same
    // frame, ahead of the animator.
    void Update() override { Invoke("Attack", 0.0f); }
    void Attack() { animator->SetTrigger("attack"); }
    void LateUpdate() override { seen = std::string(animator->GetCurrentAnimatorStateInfo().name); }
    KLONDERS_METHODS(LateProbe, Component, {"Attack", &LateProbe::Attack})
};

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base SetUp goes first, before any game object is created.
        EngineFixture::SetUp();
        EngineData::Register(data);
        DataErrors errors = data.LoadFromTexts(
            {{"sprites.json", kSprites}, {"audio.json", kAudio}, {"animation/test.json", kAnimation}});
        ASSERT_TRUE(errors.Empty()) << errors.Message();
        controller = data.FindShared<AnimatorController>(AnimatorController::kType, "fighter");

        fighter = GameObject::Create("Fighter");
        arm = GameObject::Create("Arm");
        arm->transform()->SetParent(fighter->transform(), false);
        renderer = fighter->AddComponent<SpriteRenderer>();
        animator = fighter->AddComponent<Animator>();
        animator->SetController(controller);
        fighter->AddComponent<Receiver>()->log = &log;
    }
    DataRegistry data;
    std::shared_ptr<const AnimatorController> controller;
    GameObject* fighter = nullptr;
    GameObject* arm = nullptr;
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimatorTest, EventsReachOtherComponentsOnceInOrderWithTheirArguments) {
    Step();  // idle
    animator->SetTrigger("attack");
    Step(1, 0.3f);  // one long frame: 0.05, 0.1, 0.2, then past the loop end to 0.05 again
    EXPECT_EQ(log, (std::vector<std::string>{"Hit 1", "Sound whoosh", "Hit 2", "Hit 1"}));
    log.clear();
    Step(1, 0.02f);
    // The step goes from 0.05 to 0.07 within the second lap, so the event at 0.05 must not fire
    // twice.
    EXPECT_TRUE(log.empty());

    // Switched off, it does not advance; by default it also starts over when switched on again.
    animator->SetEnabled(false);
    // One second would be four laps of "swing", so any progress while disabled would show up in
    // the log.
    Step(10, 0.1f);
    EXPECT_TRUE(log.empty());
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("idle"));
}

TEST_F(AnimatorTest, PoseIsAppliedToTheObjectAndItsChildren) {
    animator->Play("swing");
    Step(1, 0.05f);  // frame 1 at 20 fps: still the first sprite
    EXPECT_EQ(renderer->sprite->id, "a0");
    Step(1, 0.075f);  // 0.125 s: second sprite, arm halfway
    EXPECT_EQ(renderer->sprite->id, "a1");
    // At 0.125 of 0.25 s the blend is one half: x is 0.5, y is half of 0.5, and alpha falls from 1
    // to 0.5. Sprites do not blend; a key holds until the next one.
    EXPECT_NEAR(arm->transform()->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(arm->transform()->localPosition().y, 0.25f, 1e-5f);
    EXPECT_NEAR(renderer->color.a, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, RunsAfterDelayedCallsAndBeforeLateUpdateOnItsTimeMode) {
    auto* probe = fighter->AddComponent<LateProbe>();
    probe->animator = animator;
    Step();
    // Update schedules a call, the call sets the trigger, the animator moves, LateUpdate sees it.
    EXPECT_EQ(probe->seen, "swing");

    // At time scale 0 a normal animator holds; an unscaled one plays on.
    probe->SetEnabled(false);
    Time::SetTimeScale(0.0f);
    log.clear();
    Step(1, 0.1f);
    EXPECT_TRUE(log.empty());
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Step(1, 0.1f);
    // The events of "swing" lie at most 0.1 s apart, also across the loop end (0.2 to 0.3), so a
    // step of 0.1 s in unscaled time meets at least one.
    EXPECT_FALSE(log.empty());
}

TEST_F(AnimatorTest, ClipPlayerPlaysByNameStopsAtItsEndAndFiresEvents) {
    GameObject* panel = GameObject::Create("Panel");
    auto* player = panel->AddComponent<ClipPlayer>();
    panel->AddComponent<Receiver>()->log = &log;
    // The clip belongs to the registry, which is a fixture member and so outlives the test body.
    player->AddClip(data.Find<AnimationClip>(AnimationClip::kType, "pop"));
    EXPECT_FLOAT_EQ(player->GetClipLength("pop"), 0.5f);
    EXPECT_FALSE(player->Play("nothing"));
    ASSERT_TRUE(player->Play("pop"));
    Step(1, 0.25f);
    EXPECT_TRUE(player->IsPlaying("pop"));
    EXPECT_NEAR(panel->transform()->localScale().x, 0.5f, 1e-5f);
    // Reaches 0.55 s, past the end at 0.5. The pose must stay on the last key instead of
    // overshooting, and the event placed exactly at the end must still fire.
    Step(1, 0.3f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(panel->transform()->localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"Done"});
    // Once stopped, further frames must not fire "Done" again.
    Step(3, 0.3f);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace

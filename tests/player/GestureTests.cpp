// The gesture controllers on a klonder of the arena, driven by the engine's touches frame by
// frame: what a tap, a drag and a flick become on screens of two widths, the trailing anchor, the
// buffered tap, the frame skipped after a pause, and the older hold-to-charge scheme.
#include <gtest/gtest.h>

#include <string>

#include "combat/fighter/CharacterMovement.h"
#include "combat/vitals/Vital.h"
#include "core/settings/GlobalSettings.h"
#include "engine/core/Object.h"
#include "engine/input/InputSource.h"
#include "engine/ui/UiSystem.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/input/GestureResponseController.h"
#include "player/input/NewPlayerController.h"
#include "player/input/TapResponse.h"
#include "stage/PauseButton.h"
#include "support/ArenaFixture.h"

using engine::InputSource;
using engine::TouchPhase;
using engine::Vector2;

namespace {

constexpr Vector2 kCentre{540, 960};

class GestureTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.unlockMoves = true;
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        Watch();
    }
    void TearDown() override {
        PauseButton::isPaused = false;
        ArenaFixture::TearDown();
    }
    void RebuildOnScreen(float width) {
        Rebuild(Options());
        GlobalSettings::Current()->ApplyScreenWidth(width);  // the settings' start read the device's
        Watch();
    }
    void Watch() {
        engine::UiSystem::Install();  // gathers the touches each frame
        k = arena.ActiveKlonder();
        attacks = 0;
        k.playerAction()->OnBasicAttackHandler.Add([this] { ++attacks; });
    }
    PlayerMovement* Movement() const { return static_cast<PlayerMovement*>(k.movement); }

    static void Touch(int finger, Vector2 at, TouchPhase phase) {
        InputSource::PushTouch(finger, at, phase);
        Step();
    }
    // Down, `moveFrames` frames of moving in a straight line, up on the next frame: the record is
    // updated moveFrames + 1 times. Reports whether the klonder ran on the way.
    bool Swipe(Vector2 from, Vector2 to, int moveFrames, int finger = 0) {
        bool ran = false;
        Touch(finger, from, TouchPhase::Began);
        for (int f = 1; f <= moveFrames; ++f) {
            Touch(finger, Vector2::Lerp(from, to, static_cast<float>(f) / moveFrames), TouchPhase::Moved);
            ran = ran || k.movement->movementState == MovementState::RUNNING;
        }
        Touch(finger, to, TouchPhase::Ended);
        return ran;
    }

    ArenaFighter k;
    int attacks = 0;
};

// On every screen the thresholds follow its width: 0.04 of it is still a tap, 0.12 a flick.
class GestureWidthTest : public GestureTest, public ::testing::WithParamInterface<float> {};

TEST_P(GestureWidthTest, TapsDragsAndFlicksFollowTheScreenWidth) {
    const float width = GetParam();
    RebuildOnScreen(width);
    EXPECT_FLOAT_EQ(GlobalSettings::pressError(), 0.04f * width);
    EXPECT_FLOAT_EQ(GlobalSettings::minSwipeDistance(), 0.12f * width);
    EXPECT_FLOAT_EQ(GlobalSettings::maxAnchorClamp(), 0.25f * width);

    const struct {
        float pixelsOn1080;
        int frames;  // of moving: 5 is 0.1 s
        bool attacks, runs, rolls;
    } rows[] = {
        {40, 5, true, false, false},    // within pressError: a tap
        {100, 5, false, true, false},   // a drag that ends short of minSwipeDistance: the run stops
        {200, 5, false, true, true},    // a flick: the run stops, then the roll
        {400, 30, false, true, false},  // held past pressThreshold: a run let go, not a flick
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.pixelsOn1080) + " px on 1080 in " + std::to_string(row.frames) +
                     " frames, width " + std::to_string(width));
        RebuildOnScreen(width);
        const float dx = row.pixelsOn1080 * width / 1080.0f;
        const int rollsBefore = k.movement->dodgeCount;
        const bool ran = Swipe(kCentre, kCentre + Vector2{dx, 0}, row.frames);
        EXPECT_EQ(attacks, row.attacks ? 1 : 0);
        EXPECT_EQ(ran, row.runs);
        EXPECT_EQ(k.movement->dodgeCount - rollsBefore, row.rolls ? 1 : 0);
        if (!row.rolls) {
            EXPECT_EQ(k.movement->moveDirection, Vector2::zero()) << "standing once lifted";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GestureWidthTest, ::testing::Values(1080.0f, 720.0f));

TEST_F(GestureTest, TheAnchorTrailsTheFingerSoADragReversesAsSoonAsItPassesTheAnchorAgain) {
    Touch(0, kCentre, TouchPhase::Began);
    for (int x = 100; x <= 600; x += 100)
        Touch(0, kCentre + Vector2{static_cast<float>(x), 0}, TouchPhase::Moved);
    const TouchRecord far = k.controller()->recorder.GetTouchRecord(0);
    EXPECT_FLOAT_EQ(far.originPosition().x, kCentre.x + 600 - 270) << "270 px behind on 1080";
    EXPECT_EQ(far.originalReadOnly, kCentre) << "where the finger came down stays";
    EXPECT_FALSE(k.character->isFlipped);

    // 280 px back passes the anchor (270 behind), not the spot 600 px back.
    Touch(0, kCentre + Vector2{320, 0}, TouchPhase::Moved);
    EXPECT_LT(k.movement->moveDirection.x, 0.0f);
    EXPECT_TRUE(k.character->isFlipped);
    EXPECT_EQ(k.controller()->recorder.GetMovementTouchRecord().id, -1) << "not yet held as a press";
    for (int f = 0; f < 10; ++f) Touch(0, kCentre + Vector2{320, 0}, TouchPhase::Stationary);
    EXPECT_EQ(k.controller()->recorder.GetMovementTouchRecord().id, 0) << "the steering finger";
    Touch(0, kCentre + Vector2{320, 0}, TouchPhase::Ended);
    EXPECT_FALSE(k.controller()->recorder.HasTouchRecord(0));

    // With CLAMP_DELTA the anchor stays where the finger came down.
    GlobalSettings::Current()->values.controllerAnchorType = ControllerAnchorType::CLAMP_DELTA;
    Touch(0, kCentre, TouchPhase::Began);
    Touch(0, kCentre + Vector2{600, 0}, TouchPhase::Moved);
    EXPECT_EQ(k.controller()->recorder.GetTouchRecord(0).originPosition(), kCentre);
}

TEST_F(GestureTest, ATapLateInAnAttackIsPlayedWhenItEndsAndOneEarlierOrExpiredIsDropped) {
    // Marks are made under the spawner: its children count them.
    GestureResponseController* g =
        engine::GameObject::Create("Gestures")->AddComponent<GestureResponseController>();
    engine::GameObject* tap = engine::GameObject::Create("Tap Mark");
    tap->SetActive(false);
    g->tapGestureResponse = tap->AddComponent<TapResponse>();
    const auto feedback = [g] { return static_cast<int>(g->transform()->childCount()); };
    Step();

    k.action->attackTimer = 0.3f;
    Touch(0, kCentre, TouchPhase::Began);
    Touch(0, kCentre, TouchPhase::Ended);
    EXPECT_FALSE(k.controller()->hasAnticipatedClick) << "0.3 s of attack left: dropped";
    EXPECT_EQ(feedback(), 1) << "the tap still shows";
    ArenaScene::StepUntil([&] { return !k.action->isAttacking(); }, 30);
    Step(10);
    EXPECT_EQ(attacks, 0);

    k.action->attackTimer = 0.15f;
    Touch(0, kCentre, TouchPhase::Began);
    Touch(0, kCentre, TouchPhase::Ended);
    EXPECT_TRUE(k.controller()->hasAnticipatedClick);
    int frames = 0;
    while (attacks == 0 && frames < 30) {
        Step();
        ++frames;
    }
    EXPECT_EQ(attacks, 1);
    // 0.15 s less the two frames of the tap itself.
    EXPECT_NEAR(frames, (0.15 - 2.0 / 60) * 60, 1.0) << "played in the frame the attack ends";
    EXPECT_FALSE(k.controller()->hasAnticipatedClick);

    // The buffer lasts anticipatedClickTime: an attack that runs on past it drops the tap.
    ArenaScene::StepUntil([&] { return !k.action->isAttacking(); }, 60);
    k.action->attackTimer = 0.15f;
    Touch(0, kCentre, TouchPhase::Began);
    Touch(0, kCentre, TouchPhase::Ended);
    ASSERT_TRUE(k.controller()->hasAnticipatedClick);
    k.action->attackTimer = GlobalSettings::anticipatedClickTime() + 0.1f;
    ArenaScene::StepUntil([&] { return !k.action->isAttacking(); }, 60);
    Step(10);
    EXPECT_EQ(attacks, 1) << "the expired tap is not played";
}

TEST_F(GestureTest, TheFrameAfterAPauseReadsNoTouchAndAFingerNeverRecordedCountsAsATap) {
    // Down before the pause, up in the first frame after it: that lift is never read.
    Touch(0, kCentre, TouchPhase::Began);
    PauseButton::isPaused = true;
    Step(3);
    PauseButton::isPaused = false;
    Touch(0, kCentre, TouchPhase::Ended);
    EXPECT_TRUE(k.controller()->recorder.HasTouchRecord(0));
    EXPECT_EQ(attacks, 0);
    k.controller()->ResetTouchRecords();

    // A drag that began during the pause is unknown when it lifts: a tap, whatever it moved.
    PauseButton::isPaused = true;
    Touch(1, kCentre, TouchPhase::Began);
    Touch(1, kCentre + Vector2{300, 0}, TouchPhase::Moved);
    PauseButton::isPaused = false;
    Step();
    Touch(1, kCentre + Vector2{300, 0}, TouchPhase::Moved);
    Touch(1, kCentre + Vector2{300, 0}, TouchPhase::Ended);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(k.movement->dodgeCount, 0);

    // A third finger gets no record while two are down.
    k.action->attackTimer = 0;
    Step(60);
    InputSource::PushTouch(0, kCentre, TouchPhase::Began);
    InputSource::PushTouch(1, kCentre + Vector2{0, 300}, TouchPhase::Began);
    InputSource::PushTouch(2, kCentre + Vector2{0, 600}, TouchPhase::Began);
    Step();
    EXPECT_TRUE(k.controller()->recorder.HasTouchRecord(1));
    EXPECT_FALSE(k.controller()->recorder.HasTouchRecord(2));
}

TEST_F(GestureTest, WithoutControlOrPermissionTheGesturesDoNothing) {
    k.controller()->hasControl = false;
    Swipe(kCentre, kCentre, 1);
    Swipe(kCentre, kCentre + Vector2{300, 0}, 5);
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(k.movement->dodgeCount, 0);

    k.controller()->hasControl = true;
    k.controller()->attackEnabled = false;
    k.controller()->dashEnabled = false;
    k.controller()->moveEnabled = false;
    EXPECT_FALSE(Swipe(kCentre, kCentre + Vector2{300, 0}, 5));
    Swipe(kCentre, kCentre, 1);
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(k.movement->dodgeCount, 0);
}

// The older scheme of the base controller: holding charges, and the release decides.
TEST_F(GestureTest, BaseSchemeReleasesABasicAttackBeforeTheChargeIsReadyAndAChargeAttackAfter) {
    engine::GameObject* body = k.body;
    engine::Object::DestroyImmediate(k.controller());
    auto* base = body->AddComponent<PlayerController>();
    Step();
    ASSERT_EQ(k.player()->GetController(), base);

    const struct {
        int heldFrames;
        AttackType expected;
    } rows[] = {{18, AttackType::BASIC}, {30, AttackType::CHARGE}};  // 0.3 s and 0.5 s
    for (const auto& row : rows) {
        SCOPED_TRACE(row.heldFrames);
        k.action->attackTimer = 0;
        k.action->attackType = AttackType::DASH;
        Step(60);
        const float stamina = k.player()->staminaVital->current;
        Touch(0, kCentre, TouchPhase::Began);
        for (int f = 1; f < row.heldFrames; ++f) Touch(0, kCentre, TouchPhase::Stationary);
        EXPECT_TRUE(k.action->isCharging) << "charging once the touch is a press";
        Touch(0, kCentre, TouchPhase::Ended);
        EXPECT_EQ(k.action->attackType, row.expected);
        EXPECT_FALSE(k.action->isCharging) << "every attack ends the charge";
        if (row.expected == AttackType::CHARGE) {
            EXPECT_FLOAT_EQ(k.player()->staminaVital->current, stamina - 25) << "the charge skill's cost";
        }
    }
}

}  // namespace

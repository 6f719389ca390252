// Tavrin's kit in the arena: the beam's special, its fallback end, and the swap-in run.
#include <gtest/gtest.h>

#include "combat/bounds/CameraBoundsController.h"
#include "combat/devices/BloodBurst.h"
#include "combat/devices/SecondHandSmoke.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "player/Player.h"
#include "player/heroes/Tavrin.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/SwapManager.h"
#include "support/ArenaFixture.h"

namespace {

// One second in steps: the tests count sixty to the second, so `5 * kSecond` steps stand for a
// beam of 5 seconds.
constexpr int kSecond = 60;

class TavrinTest : public ArenaFixture {
protected:
    // The cast gives null when the klonder in `slot` has some other action class, so the first
    // test asserts on it before reading the kit.
    TavrinAction* Tavrin(int slot = 0) const {
        return dynamic_cast<TavrinAction*>(arena.Klonder(slot).action);
    }

    // Frames until the special mode is off (at most `limit`).
    static int FramesUntilSpecialEnds(TavrinAction* a, int limit) {
        // Gives 0 when the special is already off. The limit keeps a special that never ends from
        // hanging the run: the count comes back as `limit`, far from what the callers expect.
        int frames = 0;
        while (a->isSpecialAttackMode && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST_F(TavrinTest, TheStartingKlonderPlaysTavrinsKit) {
    TavrinAction* tavrin = Tavrin();
    ASSERT_NE(tavrin, nullptr);
    ASSERT_TRUE(tavrin->bloodBurst);
    EXPECT_FALSE(tavrin->bloodBurst->gameObject()->activeSelf()) << "the beam waits for the special";
    EXPECT_NE(Tavrin(1)->bloodBurst.get(), tavrin->bloodBurst.get()) << "each klonder carries its own beam";
}

// With no clips to time it, the attack timer ends before the beam; the special still lasts until
// the beam has grown its whole duration after the event.
TEST_F(TavrinTest, TheSpecialLastsUntilTheBeamHasGrownItsDurationAfterTheEvent) {
    TavrinAction* tavrin = Tavrin();
    // Set before StartSpecial, which works the attack timer out from it: with the clips cleared
    // they add nothing, so the timer starts at 0 + 5 seconds.
    tavrin->bloodBurst->duration = 5.0f;
    tavrin->specialAttackClips.clear();
    Step();
    tavrin->StartSpecial();
    EXPECT_FLOAT_EQ(tavrin->attackTimer, 5.0f);
    int toEvent = 0;
    // The beam's object switching on marks the clip's event. More than 0 steps must pass, so the
    // beam is not fired by StartSpecial itself.
    while (!tavrin->bloodBurst->gameObject()->activeSelf() && toEvent < kSecond) {
        Step();
        ++toEvent;
    }
    ASSERT_LT(toEvent, kSecond) << "the special clip's event fires the beam";
    EXPECT_GT(toEvent, 0);
    // Counted from the event, not from the start: the 5 second timer began `toEvent` steps earlier
    // and so runs out first. Another 300 steps, give or take 2, show that the beam holds the
    // special open.
    const int frames = FramesUntilSpecialEnds(tavrin, 10 * kSecond);
    EXPECT_NEAR(frames, 5 * kSecond, 2);
    EXPECT_FALSE(tavrin->bloodBurst->isGrowing);
}

// A flinch before the clip's event: no beam, and the special ends with the attack timer.
TEST_F(TavrinTest, ASpecialCutBeforeItsBeamEndsWhenTheAttackTimerRunsOut) {
    TavrinAction* tavrin = Tavrin();
    Step();
    tavrin->StartSpecial();
    // Read before the flinch and the steps, while it still holds its full starting value; the
    // frames expected below are worked out from it.
    const float timer = tavrin->attackTimer;
    EXPECT_FLOAT_EQ(timer, tavrin->GetSpecialAttackTotalDuration() + tavrin->bloodBurst->duration);
    // Comes before any step, so the clip's event has had no frame in which to fire the beam.
    tavrin->Flinch();
    const int frames = FramesUntilSpecialEnds(tavrin, 10 * kSecond);
    EXPECT_FALSE(tavrin->bloodBurst->gameObject()->activeSelf());
    EXPECT_FALSE(tavrin->isSpecialAttackMode);
    EXPECT_NEAR(frames, timer * kSecond, 2);
}

TEST_F(TavrinTest, SwappingInForAKlonderFacingLeftRunsInFromTheRightEdgeAndDashAttacks) {
    ArenaFighter lead = arena.Klonder(0);
    TavrinAction* reserve = Tavrin(1);
    Step();
    lead.character->Flip(true);
    // Taken before the swap. Its height is compared below and its x is not, as the run starts at
    // the edge of the view.
    const engine::Vector3 spot = lead.body->transform()->position();
    arena.swaps->Swap(true);
    // A rig without its own camera is itself the centre of the view.
    const engine::Transform* view =
        arena.cameraRig->cam ? arena.cameraRig->cam->transform() : arena.cameraRig->transform();
    // Half the width from the centre: a view 16 wide centred on x 0 would have its right edge at
    // 8.
    const float rightEdge = view->position().x + arena.cameraRig->GetSize().x * 0.5f;
    EXPECT_NEAR(reserve->transform()->position().x, rightEdge, 1e-3f);
    EXPECT_NEAR(reserve->transform()->position().y, spot.y, 1e-3f);
    EXPECT_TRUE(reserve->character()->isFlipped) << "facing as the leaving klonder did";
    EXPECT_FALSE(reserve->player()->HasControl());

    // Control coming back marks the end of the run, so the dash attack is looked at on that very
    // step.
    ASSERT_TRUE(StepUntil([&] { return reserve->player()->HasControl(); }, kSecond));
    EXPECT_TRUE(engine::Log::Contains("POSITION REACHED!"));
    EXPECT_EQ(reserve->attackType, AttackType::DASH);
    EXPECT_TRUE(reserve->isAttacking());
    EXPECT_TRUE(reserve->isInvulnerable()) << "through the dash attack";
}

// Every charge attack throws the same punch again, from the hero along its facing.
TEST_F(TavrinTest, EachChargeAttackThrowsItsSmokePunchAlongTheFacing) {
    TavrinAction* tavrin = Tavrin();
    ASSERT_TRUE(tavrin->secondHandSmoke);
    SecondHandSmoke* smoke = tavrin->secondHandSmoke.get();
    Step();
    // The pointer to the smoke is taken once, before both throws, so the second pass shows that
    // the same object is thrown again.
    for (bool left : {false, true}) {
        tavrin->character()->Flip(left);
        tavrin->ChargeAttack();
        EXPECT_TRUE(smoke->gameObject()->activeSelf());
        EXPECT_EQ(smoke->throwerCharacter.get(), tavrin->character());
        // Read after the charge has placed the punch, so the move is measured from this throw and
        // not from where the last one ended.
        const float from = smoke->transform()->position().x;
        Step(10);
        // One check serves both facings: x must have dropped when facing left and must not have
        // when facing right.
        EXPECT_EQ(smoke->transform()->position().x < from, left);
        Step(kSecond);
        EXPECT_TRUE(smoke->alive()) << "kept for the next charge";
    }
}

/*
 * Brings a hero in by running from the view's edge to the spot of the klonder it replaces, then
 * strikes with a dash attack. SwapIn records the target and facing, places the hero and starts the
 * IESwapIn routine, which moves it a step per frame. Both that routine and the swap-in clip call
 * OnSwapInEnd; runArrived_ and swapInEnded_ decide which call counts and let the ending happen
 * once per swap.
 */
#include "player/heroes/RunningSwapInAction.h"

#include <algorithm>

#include "combat/animation/ActionClips.h"
#include "combat/bounds/CameraBoundsController.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "player/Player.h"

void RunningSwapInAction::SwapIn(Player* swapOutPlayer) {
    PlayerAction::SwapIn(swapOutPlayer);
    swapInEnded_ = false;
    runArrived_ = true;  // no run: the swap-in clip's end ends it
    Character* self = character();
    // Leaving here keeps runArrived_ true, so the clip's end event can still finish the swap-in.
    if (isDead || !self || !swapOutPlayer) return;
    self->Flip(swapOutPlayer->isFlipped);
    swapfacingDirection = swapOutPlayer->isFlipped ? Direction2D::LEFT : Direction2D::RIGHT;
    targetSwapPosition = swapOutPlayer->transform()->position();
    SetStartSwapPosition();
    // A run left from an earlier swap would pull the hero toward the old target alongside the new
    // one.
    if (run_.running()) StopRoutine(run_);
    runArrived_ = false;
    run_ = StartRoutine(IESwapIn());
}

void RunningSwapInAction::SetStartSwapPosition() {
    float x = targetSwapPosition.x;
    if (CameraBoundsController* rig = CameraBoundsController::instance.get()) {
        const engine::Transform* view = rig->cam ? rig->cam->transform() : rig->transform();
        // With the view centred at x 10 and 16 wide, half is 8: a hero facing right starts at 2,
        // one facing left at 18.
        const float half = rig->GetSize().x * 0.5f;
        x = view->position().x + (swapfacingDirection == Direction2D::LEFT ? half : -half);
    }
    swapStartPosition = {x, targetSwapPosition.y, 0.0f};
    if (Character* self = character()) self->SetNewPosition(swapStartPosition);
}

engine::Routine RunningSwapInAction::IESwapIn() {
    lerpValue = 0.0f;
    while (true) {
        Character* self = character();
        if (!self) co_return;
        if (self->transform()->position() == targetSwapPosition) {
            engine::Log::Info("POSITION REACHED!");
            // Has to be set before the call: the routine is still running here, and OnSwapInEnd
            // would otherwise return early.
            runArrived_ = true;
            OnSwapInEnd();
            co_return;
        }
        // The clamp stops a long frame from carrying the hero past the target. At 0.5 s for the
        // run, a 0.1 s frame adds 0.2 to lerpValue; the first step uses 0, so the hero is seen at
        // the start point. Arrival is noticed on the pass after the step that reaches the target.
        const float t = std::clamp(lerpValue, 0.0f, 1.0f);
        self->SetNewPosition(swapStartPosition + (targetSwapPosition - swapStartPosition) * t);
        lerpValue += engine::Time::deltaTime() / swapLerpDuration;
        co_await engine::WaitForEndOfFrame();
    }
}

void RunningSwapInAction::OnSwapInEnd() {
    // The run ends the swap-in when it arrives: the swap-in clip's own end event, which comes at
    // about the same time, neither cuts the run short nor ends it a second time.
    if (!runArrived_ && run_.running()) return;
    if (swapInEnded_) return;
    swapInEnded_ = true;
    runArrived_ = true;
    PlayerAction::OnSwapInEnd();
    DashAttack();
    SetInvulnerableTimer(actionClips ? engine::AnimationClip::LengthOf(actionClips->dashAttackClip) : 0.0f);
}

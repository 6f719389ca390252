#pragma once
#include "core/rules/Direction2D.h"
#include "engine/core/Routine.h"
#include "engine/util/Math.h"
#include "player/PlayerAction.h"

// A hero that enters a swap running: from the view's edge behind the leaving klonder to its spot,
// in about swapLerpDuration, then it strikes from there with a dash attack. Tavrin and Mayor.
class RunningSwapInAction : public PlayerAction {
public:
    float swapLerpDuration = 0.5f;
    engine::Vector3 targetSwapPosition;
    Direction2D swapfacingDirection = Direction2D::RIGHT;
    engine::Vector3 swapStartPosition;
    float lerpValue = 0.0f;

    // The common swap-in, facing as the leaving klonder does, then the run to its spot.
    void SwapIn(Player* swapOutPlayer) override;
    // The common end, then a dash attack from the spot, invulnerable through it; once a swap-in.
    // While the run is under way only its arrival ends the swap-in.
    void OnSwapInEnd() override;
    // At the view's right edge when the leaving klonder faced left, else at its left edge; on the
    // target's line.
    void SetStartSwapPosition();

private:
    engine::Routine IESwapIn();
    engine::RoutineHandle run_;
    bool runArrived_ = false;
    bool swapInEnded_ = true;
};

/*
 * Counts a pause down by frame time, tells when it has run out and calls the decider that fits the
 * current state. State, movement and action are reached through virtual accessors, so this class
 * itself holds the timer, its settings and one event subscription, made in Start and removed in
 * OnDestroy.
 */
#include "combat/fighter/DecisionLoop.h"

#include "combat/animation/AnimationController.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/util/Random.h"

using engine::Vector2;
using State = DecisionLoop::ControllerState;

namespace {

constexpr float kObstacleClearance = 0.1f;

}  // namespace

void DecisionLoop::Start() {
    CharacterMovement* movement = LoopMovement();
    // The check on subscribed_ keeps a repeated Start from adding the handler twice.
    if (movement && !subscribed_) {
        subscribed_ = movement;
        movement->OnObstacleCollided.Add([this](const engine::ContactPoint2D& c) { OnObstacleCollided(c); },
                                         this);
    }
}

void DecisionLoop::OnDestroy() {
    // The handler captures a raw this, so it must be gone before this object is. The remembered
    // movement is used because LoopMovement() could name a different one by now.
    if (subscribed_) subscribed_->OnObstacleCollided.RemoveTag(this);
}

void DecisionLoop::UpdateDecisionTimer() {
    if (decisionTimer > 0.0f) decisionTimer -= engine::Time::deltaTime();
}

bool DecisionLoop::CanDecide() {
    return decisionTimer <= 0.0f;
}

void DecisionLoop::Decide() {
    switch (state()) {
        case State::IDLE:
            DecideIdleState();
            break;
        case State::MOVING:
            DecideMovingState();
            break;
        case State::ROAMING:
            DecideRoamingState();
            break;
        case State::ENGAGED:
            DecideEngagedState();
            break;
    }
}

void DecisionLoop::Stop() {
    if (CharacterMovement* movement = LoopMovement()) movement->EndTargetMovementDestination();
    CharacterAction* action = LoopAction();
    if (action && action->animationController) action->animationController->SetToIdle();
    SetState(State::IDLE);
}

void DecisionLoop::StartEngage() {
    Stop();
    // Set directly, because SetDecisionTimer would replace a pause of 0 with a random time.
    // ENGAGED has to follow Stop, which leaves the state at IDLE.
    decisionTimer = engagingPause;
    SetState(State::ENGAGED);
}

void DecisionLoop::SetDecisionTimer(float newTime) {
    if (newTime > 0.0f) {
        decisionTimer = newTime;
        return;
    }
    if (decisionTimer > 0.0f) return;  // a running pause stays
    float t = engine::Random::Range(minDecisionTime, maxDecisionTime);
    // With the default limits of 0.1 and 1, a roaming pause lasts 0.2 to 2 seconds.
    if (state() == State::ROAMING) t *= 2.0f;
    decisionTimer = t;
}

Vector2 DecisionLoop::RoamingPointNear(Vector2 self, Vector2 target) const {
    const float rx = engine::Random::Range(-xEngagingDistance, 3.0f * xEngagingDistance);
    const float ry = engine::Random::Range(-0.5f * yEngagingDistance, 1.5f * yEngagingDistance);
    // Positive draws lead away from the target and negative ones toward it, a quarter of each
    // range. Equal coordinates count as the target not being behind, so the draw is added.
    return {self.x > target.x ? self.x - rx : self.x + rx, self.y > target.y ? self.y - ry : self.y + ry};
}

Vector2 DecisionLoop::SidestepAlongWall(const engine::ContactPoint2D& contact,
                                        const CharacterMovement& movement) const {
    const Vector2 n = contact.normal;
    const Vector2 clear = contact.point + n * (movement.characterHalfWidth + kObstacleClearance);
    const float distance = engine::Random::Range(yEngagingDistance, 1.5f * yEngagingDistance);
    // A draw of 0 gives -1 and a draw of 1 gives 1. For a normal of (1, 0) the side vector is (0,
    // -1), so 1 leads down and -1 leads up.
    const float side = static_cast<float>(engine::Random::Range(0, 2) * 2 - 1);
    return clear + Vector2{n.y, -n.x} * distance * side;
}

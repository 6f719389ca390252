#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
struct ContactPoint2D;
}  // namespace engine

class CharacterAction;
class CharacterMovement;

// The decision loop an AI-driven fighter (enemy or summoned ally) shares: a state in four values
// dispatched to one decider each whenever the decision timer has run out, the stop, the switch to
// engaging, the timer's draws and the sidestep along a touched wall. Where the state is kept, which
// movement and action it steers and what each decider does belong to the controller.
class DecisionLoop : public engine::Component {
public:
    enum class ControllerState : int { IDLE = 0, MOVING = 1, ROAMING = 2, ENGAGED = 3 };

    bool hasControl = true;
    float xEngagingDistance = 1.0f;
    float yEngagingDistance = 1.0f;
    float minDecisionTime = 0.1f;
    float maxDecisionTime = 1.0f;
    float engagingPause = 0.5f;
    float decisionTimer = 0.0f;

    virtual ControllerState state() const = 0;

    virtual bool CanDecide();
    // Calls the decider of the current state.
    virtual void Decide();
    virtual void DecideIdleState() = 0;
    virtual void DecideMovingState() = 0;
    virtual void DecideRoamingState() = 0;
    virtual void DecideEngagedState() = 0;
    // Reported by the steered movement (subscribed at Start).
    virtual void OnObstacleCollided(const engine::ContactPoint2D& contact) = 0;

    // Ends the destination, idles the animation, state IDLE.
    void Stop();
    // Stops, then ENGAGED with the engaging pause as the timer.
    void StartEngage();
    // A positive time is stored; otherwise a new random time only once the timer ran out,
    // doubled while ROAMING.
    void SetDecisionTimer(float newTime);

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void SetState(ControllerState s) = 0;
    virtual CharacterMovement* LoopMovement() const = 0;
    virtual CharacterAction* LoopAction() const = 0;

    void UpdateDecisionTimer();
    // A random point near `self`, mostly away from `target` (unclamped): x in
    // [-xEngagingDistance, 3 xEngagingDistance], y in [-0.5, 1.5] yEngagingDistance, drawn in that
    // order.
    engine::Vector2 RoamingPointNear(engine::Vector2 self, engine::Vector2 target) const;
    // A point clear of the wall, moved sideways along it by a random distance in
    // [yEngagingDistance, 1.5 yEngagingDistance] to a random side (drawn in that order).
    engine::Vector2 SidestepAlongWall(const engine::ContactPoint2D& contact,
                                      const CharacterMovement& movement) const;

private:
    engine::Ref<CharacterMovement> subscribed_;
};

#pragma once
#include <optional>

#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/MovementDestination.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/util/Math.h"

namespace engine {
class AnimationClip;
class BoxCollider2D;
class Collider2D;
class Collision2D;
class Rigidbody2D;
}  // namespace engine

class AfterImageController;
class AnimationController;
class Character;
class CharacterAction;
class KnockUpController;

// Raised with one contact point of the physics engine.
using ObstacleCollisionEvent = engine::Event<const engine::ContactPoint2D&>;

// Moves a fighter through its rigid body on the flat arena: free movement, walking or running
// to a destination, the timed jump, the dodge roll and dashes driven by continuous-movement
// assets, and obstacle contact reports. Height is never simulated here: airborne is a timer or
// an active knock-up (whose arc the knock-up controller draws).
//
// Velocity is written every frame (ImportantUpdate) and on every physics step
// (ImportantFixedUpdate); nothing is written while the game's time scale is 0.
class CharacterMovement : public engine::Component {
public:
    CharacterMovement();
    CharacterMovement(const CharacterMovement& other);
    ~CharacterMovement() override;

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<KnockUpController> knockUpController;
    engine::Ref<AnimationController> animationController;
    const engine::AnimationClip* jumpClip = nullptr;       // its length is the jump's airborne time
    const engine::AnimationClip* dodgeRollClip = nullptr;  // its length is the roll's attack timer
    // The fighter's own copy of the roll's movement; its speed is rewritten at every roll.
    ContinuousMovementData dodgeMovementData;
    float dodgeSpeed = 0.0f;
    float perspectiveRotation = 0.0f;  // degrees; vertical roll movement is scaled by its cosine
    float walkingSpeed = 1.0f;
    float runningSpeed = 2.0f;
    float totalAcceleration = 0.0f;
    MovementState movementState = MovementState::IDLE;
    bool isDashing = false;
    bool isDodgeRolling = false;
    engine::Vector2 moveDirection;  // zero = standing
    // The running continuous movement: a registry record or dodgeMovementData; none when idle.
    const ContinuousMovementData* activeContinuousMovement = nullptr;
    // The destination being walked or run to; none when idle.
    std::optional<MovementDestination> targetMovementDestination;
    float continuousMovementRotation = 0.0f;  // degrees, for movements without their own rotation
    engine::Ref<AfterImageController> afterImageController;
    float airborneTimer = 0.0f;
    float airbornePauseTimer = 0.0f;
    int dodgeCount = 0;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    float characterHalfWidth = 0.0f;
    engine::ContactPoint2D pastPoint;  // the last obstacle contact
    engine::Vector2 surfaceDirection;
    ObstacleCollisionEvent OnObstacleCollided;
    ObstacleCollisionEvent OnObstacleEnter;  // for subclasses; the base never raises it

    // Airborne timer running or a knock-up active.
    bool isAirborne() const;
    Character* character() const;

    // --- Virtual operations (player, enemy and summon movements override them) -------------------
    virtual void OnCollision(engine::Collision2D& collision);
    virtual void ImportantFixedUpdate();
    virtual void ImportantUpdate();
    virtual void Jump();
    virtual void EndJump();
    virtual void Idle();
    virtual bool CanRepath();
    virtual void Walk(engine::Vector2 direction);
    virtual void Run(engine::Vector2 direction);
    virtual void DodgeRoll();
    virtual void EndDodgeRoll();
    virtual void Dash();
    virtual void EndDash();
    virtual void CheckContinuousMovement();
    virtual void CheckTargetMovementDestination();
    virtual void SetTargetMovementDestination(engine::Vector3 destination, MovementState movementType);
    virtual void EndTargetMovementDestination();
    virtual void WalkToDestination();
    virtual void RunToDestination();
    virtual void MoveHorizontally(float xMovement);
    // `distance` is a speed in units per second.
    virtual void Move(engine::Vector3 direction, float distance);
    virtual void OnTargetDestinationReached();
    // Whether an attack running holds the fighter back from its destination (a ramming charger
    // keeps going).
    virtual bool AttackHoldsDestination() const { return true; }

    // --- Other operations ---------------------------------------------------------------------
    void StopFixedMovement();
    // Makes it active; takes its rotation when it has its own. Acceleration is not reset.
    void SetContinuousMovement(const ContinuousMovementData* continuousMovement);
    void StopContinuousMovement();
    void SetAirborneTimer(float time);
    void UpdateAirborneTimer();
    void UpdateAirbornePauseTimer();
    float GetCosPerspectiveVal() const;
    // A circle cast of radius characterHalfWidth over that distance along the direction, against
    // the obstacle layers.
    engine::RaycastHit2D GetHitObstacleNearest(engine::Vector2 direction) const;
    static engine::Vector3 GetHitSurfaceDirection(const engine::RaycastHit2D& hit);
    // Whether the collider contains the point; false without a collider.
    static bool IsOverlapped(engine::Vector2 point, const engine::Collider2D* collider);
    bool IsMoving() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;

protected:
    CharacterAction* action() const;
    bool FacesLeft() const;
    float AnimatorSpeed() const;

private:
    // Looked up on first use and kept while they live: they are read many times a frame.
    mutable engine::Ref<Character> character_;
    mutable engine::Ref<CharacterAction> action_;
};

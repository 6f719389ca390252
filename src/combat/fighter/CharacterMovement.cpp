/*
 * Turns requests such as walk, run, jump, roll or a destination into velocities on the rigid body.
 * A request sets state and animation; the passes act on that state later. The frame pass writes
 * the free-movement velocity and counts the airborne timers down, and the physics pass writes over
 * that velocity while a continuous movement or a destination applies. Idle is the shared reset
 * that jumps and rolls begin with, so they set their own state only after calling it.
 */
#include "combat/fighter/CharacterMovement.h"

#include <cmath>

#include "combat/animation/AfterImageController.h"
#include "combat/animation/AnimationController.h"
#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/KnockUpController.h"
#include "core/settings/GlobalSettings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

CharacterMovement::CharacterMovement() = default;

// The cached character_ and action_ are left out too, so a copy looks up those on its own object.
// characterHalfWidth is measured again in Start.
CharacterMovement::CharacterMovement(const CharacterMovement& other)
    : engine::Component(other),
      rb(other.rb),
      knockUpController(other.knockUpController),
      animationController(other.animationController),
      jumpClip(other.jumpClip),
      dodgeRollClip(other.dodgeRollClip),
      dodgeMovementData(other.dodgeMovementData),
      dodgeSpeed(other.dodgeSpeed),
      perspectiveRotation(other.perspectiveRotation),
      walkingSpeed(other.walkingSpeed),
      runningSpeed(other.runningSpeed),
      continuousMovementRotation(other.continuousMovementRotation),
      afterImageController(other.afterImageController),
      boxCollider(other.boxCollider) {
    // A copy starts at rest: no running movement, destination, timers or listeners of the
    // original (whose handlers point at the original).
}

CharacterMovement::~CharacterMovement() = default;

CharacterAction* CharacterMovement::action() const {
    // The Character's current action wins over the cached one, so an action replaced there is
    // picked up at the next call. The cache serves only when there is no Character or it has no
    // action.
    if (Character* c = character(); c && c->action) return c->action.get();
    if (!action_) action_ = GetComponent<CharacterAction>();
    return action_.get();
}

Character* CharacterMovement::character() const {
    if (!character_) character_ = GetComponent<Character>();
    return character_.get();
}

bool CharacterMovement::FacesLeft() const {
    Character* c = character();
    return c && c->isFlipped;
}

// Scales continuous movement, so an attack played at double speed also travels at double its base
// speed. The fallback of 1 leaves speeds unchanged.
float CharacterMovement::AnimatorSpeed() const {
    if (animationController && animationController->animator) return animationController->animator->speed();
    return 1.0f;
}

bool CharacterMovement::isAirborne() const {
    return airborneTimer > 0.0f || (knockUpController && knockUpController->isActive);
}

// --- Lifecycle ---------------------------------------------------------------------------------

void CharacterMovement::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
    characterHalfWidth = boxCollider ? boxCollider->size().x * 0.5f : 0.0f;
    EndTargetMovementDestination();
    OnObstacleCollided.Add([this](const engine::ContactPoint2D& contact) { pastPoint = contact; }, this,
                           LifeToken());
}

void CharacterMovement::Update() {
    ImportantUpdate();
}

void CharacterMovement::FixedUpdate() {
    ImportantFixedUpdate();
}

void CharacterMovement::OnCollisionStay2D(engine::Collision2D& collision) {
    OnCollision(collision);
}

// --- Frame passes --------------------------------------------------------------------------------

void CharacterMovement::OnCollision(engine::Collision2D& collision) {
    // Contact 0 exists only when the count is positive. Just that one contact is reported, however
    // many there are.
    if (collision.contactCount <= 0) return;
    OnObstacleCollided.Invoke(collision.GetContact(0));
}

void CharacterMovement::ImportantFixedUpdate() {
    // The destination comes second, so when both apply, its velocity is the one left on the body.
    CheckContinuousMovement();
    CheckTargetMovementDestination();
}

void CharacterMovement::ImportantUpdate() {
    // Free movement always runs at runningSpeed; standing stops the body every frame.
    Move(engine::Vector3(moveDirection), runningSpeed);
    // The pause is counted down after the airborne timer, so the frame in which the pause runs out
    // still holds the airborne time; it resumes in the next frame.
    UpdateAirborneTimer();
    UpdateAirbornePauseTimer();
}

void CharacterMovement::UpdateAirborneTimer() {
    // The last step can take the timer slightly below 0, so code must test for above 0 and not for
    // equality.
    if (airbornePauseTimer <= 0.0f && airborneTimer > 0.0f) airborneTimer -= engine::Time::deltaTime();
}

void CharacterMovement::UpdateAirbornePauseTimer() {
    if (airbornePauseTimer > 0.0f) airbornePauseTimer -= engine::Time::deltaTime();
}

void CharacterMovement::SetAirborneTimer(float time) {
    airborneTimer = time;
}

// --- Velocity ------------------------------------------------------------------------------------

void CharacterMovement::Move(engine::Vector3 direction, float distance) {
    // The body keeps the velocity it had, since a zero time scale returns before any write.
    if (engine::Time::timeScale() == 0.0f) return;
    if (!rb) return;
    CharacterAction* a = action();
    // A dead fighter is stopped only once on the ground; while airborne or knocked up it keeps
    // moving so the flight can finish.
    if (a && a->isDead && airborneTimer <= 0.0f && !(knockUpController && knockUpController->isActive)) {
        rb->SetVelocity(engine::Vector2::zero());
        return;
    }
    // Only the heading of direction counts, not its length: (3, 4) with distance 2 gives a
    // velocity of (1.2, 1.6). Depth is dropped.
    rb->SetVelocity(direction.xy().normalized() * distance);
}

void CharacterMovement::MoveHorizontally(float xMovement) {
    // The sign gives the side and the size gives the speed: -3 moves left at 3.
    Move({xMovement, 0.0f, 0.0f}, std::fabs(xMovement));
}

void CharacterMovement::StopFixedMovement() {
    moveDirection = engine::Vector2::zero();
}

// --- Poses and requests -------------------------------------------------------------------------

void CharacterMovement::Idle() {
    StopFixedMovement();
    EndJump();
    // This also drops the active continuous movement and its gathered acceleration, so going idle
    // ends the drive of a dash or an attack as well as a roll.
    EndDodgeRoll();
    isDashing = false;
    if (animationController) animationController->EndDash();
    EndTargetMovementDestination();
    movementState = MovementState::IDLE;
    if (animationController) animationController->SetToIdle();
}

bool CharacterMovement::CanRepath() {
    return true;
}

void CharacterMovement::Walk(engine::Vector2 direction) {
    if (CharacterAction* a = action()) {
        a->EndCharge();
        a->EndBlock();
    }
    // A destination left in place would write over the free movement at the next physics step.
    EndTargetMovementDestination();
    if (animationController) animationController->SetToWalking();
    movementState = MovementState::WALKING;
    // A zero direction keeps the earlier one, so it does not stop the fighter; Idle or
    // StopFixedMovement does that.
    if (direction != engine::Vector2::zero()) moveDirection = direction;
}

void CharacterMovement::Run(engine::Vector2 direction) {
    if (CharacterAction* a = action()) {
        a->EndCharge();
        a->EndBlock();
    }
    EndTargetMovementDestination();
    if (animationController) animationController->SetToRunning();
    movementState = MovementState::RUNNING;
    if (direction != engine::Vector2::zero()) moveDirection = direction;
}

void CharacterMovement::Jump() {
    Idle();
    if (CharacterAction* a = action()) a->EndBlock();
    // Must follow Idle, which sets this timer to 0 through EndJump.
    airborneTimer = engine::AnimationClip::LengthOf(jumpClip);
    if (animationController) animationController->TriggerJump();
}

void CharacterMovement::EndJump() {
    airborneTimer = 0.0f;
}

void CharacterMovement::Dash() {
    if (CharacterAction* a = action()) a->EndBlock();
    // Sets only the flag and the animation. The speed comes from a continuous movement that is set
    // separately.
    isDashing = true;
    if (animationController) animationController->StartDash();
}

void CharacterMovement::EndDash() {
    activeContinuousMovement = nullptr;
    // SetContinuousMovement keeps this value, so without the reset the next movement would start
    // with the speed gained in this one.
    totalAcceleration = 0.0f;
    isDashing = false;
    if (animationController) animationController->EndDash();
}

void CharacterMovement::DodgeRoll() {
    ++dodgeCount;
    // Has to come before the state below is set, because it calls EndDodgeRoll, which clears the
    // roll flag and turns the after-images off.
    Idle();
    // The roll's direction must already be in continuousMovementRotation when this is called, as
    // the speed is worked out from it.
    const float rad = continuousMovementRotation * engine::Mathf::Deg2Rad;
    engine::Vector2 v{std::cos(rad), std::sin(rad)};
    // With dodgeSpeed 10 and perspectiveRotation 60, the cosine is 0.5: a roll at 0 degrees has
    // speed 10, one at 90 degrees speed 5, and one at 45 degrees about 7.9.
    v.y *= GetCosPerspectiveVal();
    // Sideways at full speed, up or down at dodgeSpeed x cos(perspectiveRotation).
    dodgeMovementData.speed = dodgeSpeed * v.magnitude();
    if (CharacterAction* a = action()) {
        // The roll counts as an attack for this long, which also keeps a destination waiting while
        // AttackHoldsDestination is true.
        a->attackTimer = engine::AnimationClip::LengthOf(dodgeRollClip);
        a->attackType = AttackType::DASH;
        // A leftover attack speed would scale the roll's movement through AnimatorSpeed. The
        // negative second argument schedules no reset.
        a->SetAttackSpeed(1.0f, -1.0f);
        a->EndBlock();
    }
    isDodgeRolling = true;
    if (animationController) animationController->TriggerDodgeRollAnimation();
    if (afterImageController) afterImageController->Activate();
}

void CharacterMovement::EndDodgeRoll() {
    activeContinuousMovement = nullptr;
    isDodgeRolling = false;
    totalAcceleration = 0.0f;
    if (afterImageController) afterImageController->Deactivate();
}

// --- Continuous movement -------------------------------------------------------------------------

void CharacterMovement::SetContinuousMovement(const ContinuousMovementData* continuousMovement) {
    // The roll's clip names the shared asset; the roll runs on this fighter's own copy, whose
    // speed was set for this roll's direction.
    if (continuousMovement && !dodgeMovementData.id.empty() && continuousMovement->id == dodgeMovementData.id)
        continuousMovement = &dodgeMovementData;
    // The pointer is kept, so the record must outlive the movement. Null ends the movement but
    // leaves totalAcceleration, unlike StopContinuousMovement.
    activeContinuousMovement = continuousMovement;
    // Otherwise the rotation set earlier stays in force, which lets a caller choose the direction
    // beforehand.
    if (continuousMovement && continuousMovement->hasOwnRotation)
        continuousMovementRotation = continuousMovement->rotation;
}

void CharacterMovement::StopContinuousMovement() {
    activeContinuousMovement = nullptr;
    totalAcceleration = 0.0f;
}

void CharacterMovement::CheckContinuousMovement() {
    if (const ContinuousMovementData* m = activeContinuousMovement) {
        // This is speed gained so far, added after the animator scaling. With acceleration 5, a
        // step of 0.02 s, speed 10 and animator speed 1.5, the first step moves at 15.1 and the
        // second at 15.2.
        totalAcceleration += engine::Time::fixedDeltaTime() * m->acceleration;
        const float rad = continuousMovementRotation * engine::Mathf::Deg2Rad;
        engine::Vector3 direction{std::cos(rad), std::sin(rad), 0.0f};
        // Mirrors the angle about the vertical, so 30 degrees becomes 150 for a fighter facing
        // left.
        if (m->isTowardFacingDirection && FacesLeft()) direction.x = -direction.x;
        Move(direction, m->speed * AnimatorSpeed() + totalAcceleration);
        engine::Transform* t = transform();
        const engine::Vector3 p = t->position();
        const engine::Vector2 clamped = AreaBounds::ClampToBounds(p.xy(), boxCollider.get(), true);
        // The position is written only when the clamp changed it, and the depth is kept.
        if (clamped != p.xy()) t->SetPosition({clamped.x, clamped.y, p.z});
    }
    // Stands outside the branch above, so a knock-up is advanced even when no continuous movement
    // is active here.
    if (knockUpController && knockUpController->isActive) knockUpController->CheckContinuousMovement();
}

// --- Destinations ----------------------------------------------------------------------------------

void CharacterMovement::SetTargetMovementDestination(engine::Vector3 destination,
                                                     MovementState movementType) {
    CharacterAction* a = action();
    const bool busy =
        isAirborne() || (knockUpController && knockUpController->isActive) || (a && a->isAttacking());
    // Idle would cut a jump short by clearing its timer and would drop an attack's continuous
    // movement. A busy fighter therefore only stores the destination and takes it up once free.
    if (!busy) Idle();
    // A point outside the arena might never come within reach, and the destination would then
    // never end.
    const engine::Vector2 clamped = AreaBounds::ClampToBounds(destination.xy(), boxCollider.get(), true);
    targetMovementDestination = MovementDestination({clamped.x, clamped.y, destination.z}, movementType);
}

void CharacterMovement::CheckTargetMovementDestination() {
    if (!targetMovementDestination) return;
    CharacterAction* a = action();
    const bool knockedUp = knockUpController && knockUpController->isActive;
    // Being down holds the fighter in every case; an attack does so only if AttackHoldsDestination
    // agrees. The destination is kept meanwhile, not cancelled.
    const bool held = a && ((a->attackTimer > 0.0f && AttackHoldsDestination()) || a->isDown());
    const bool free = !held && airborneTimer <= 0.0f && !knockedUp;
    if (free) {
        if (targetMovementDestination->movementType == MovementState::WALKING)
            WalkToDestination();
        else if (targetMovementDestination->movementType == MovementState::RUNNING)
            RunToDestination();
        // Tested again because the walk and run steps are virtual and may have ended the
        // destination. The tolerance matters since steps rarely land exactly: at speed 2 and 0.02
        // s a step covers 0.04.
        if (targetMovementDestination &&
            MovementDestination::IsPositionsNear(transform()->position(),
                                                 targetMovementDestination->targetDestination, 0.1f))
            OnTargetDestinationReached();
    }
    // An IDLE destination asks for no travel, so it ends at the first check, even while the
    // fighter is held.
    if (targetMovementDestination && targetMovementDestination->movementType == MovementState::IDLE)
        OnTargetDestinationReached();
}

void CharacterMovement::EndTargetMovementDestination() {
    targetMovementDestination.reset();
}

void CharacterMovement::WalkToDestination() {
    if (!targetMovementDestination) return;
    if (CharacterAction* a = action()) a->EndCharge();
    movementState = MovementState::WALKING;
    // The heading is taken afresh from the current position at each step, so a fighter pushed
    // aside still steers to its goal. Move normalizes it, so the remaining distance does not
    // change the speed.
    Move(targetMovementDestination->targetDestination - transform()->position(), walkingSpeed);
    if (animationController) animationController->SetToWalking();
}

void CharacterMovement::RunToDestination() {
    if (!targetMovementDestination) return;
    if (CharacterAction* a = action()) a->EndCharge();
    movementState = MovementState::RUNNING;
    Move(targetMovementDestination->targetDestination - transform()->position(), runningSpeed);
    if (animationController) animationController->SetToRunning();
}

void CharacterMovement::OnTargetDestinationReached() {
    // The velocity is not cleared here; with a zero moveDirection, the next frame pass stops the
    // body.
    if (animationController) animationController->SetToIdle();
    EndTargetMovementDestination();
}

// --- Queries -------------------------------------------------------------------------------------

float CharacterMovement::GetCosPerspectiveVal() const {
    return std::cos(perspectiveRotation * engine::Mathf::PI / 180.0f);
}

engine::RaycastHit2D CharacterMovement::GetHitObstacleNearest(engine::Vector2 direction) const {
    const engine::Vector2 d = direction.normalized();
    // The circle starts almost at the fighter's position. With a half width of 0.5 it has radius
    // 0.5 and travels 0.5, so it finds obstacles up to about 1 unit ahead.
    const engine::Vector2 origin = transform()->position().xy() + d * 0.001f;
    return engine::Physics2D::CircleCast(origin, characterHalfWidth, d, characterHalfWidth,
                                         GlobalSettings::obstacleMask());
}

engine::Vector3 CharacterMovement::GetHitSurfaceDirection(const engine::RaycastHit2D& hit) {
    // Turns the normal a quarter turn clockwise to run along the surface: a floor normal of (0, 1)
    // gives (1, 0).
    return {hit.normal.y, -hit.normal.x, 0.0f};
}

bool CharacterMovement::IsOverlapped(engine::Vector2 point, const engine::Collider2D* collider) {
    return collider && collider->OverlapPoint(point);
}

bool CharacterMovement::IsMoving() const {
    // Walking and running do not count, whether free or to a destination.
    return isDashing || airborneTimer > 0.0f || (knockUpController && knockUpController->isActive) ||
           isDodgeRolling;
}

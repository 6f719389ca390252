/*
 * Holds a fighter's movement state: the airborne timer, the target destination and the move
 * direction. SetAirborneTimer starts the airborne state and EndJump ends it. The destination and
 * the direction are separate, and each is dropped by its own call.
 */
#include "combat/CharacterMovement.h"

#include "combat/Character.h"

CharacterMovement::CharacterMovement() = default;
CharacterMovement::CharacterMovement(const CharacterMovement& other) = default;
CharacterMovement::~CharacterMovement() = default;

// The comparison is strict, so the zero written by EndJump already counts as being on the ground.
bool CharacterMovement::isAirborne() const { return airborneTimer > 0.0f; }
Character* CharacterMovement::character() const { return GetComponent<Character>(); }

void CharacterMovement::OnCollision(engine::Collision2D&) {}
void CharacterMovement::ImportantFixedUpdate() {}
void CharacterMovement::ImportantUpdate() {}
void CharacterMovement::Jump() {}
void CharacterMovement::EndJump() { airborneTimer = 0.0f; }
void CharacterMovement::Idle() {}
bool CharacterMovement::CanRepath() { return true; }
void CharacterMovement::Walk(engine::Vector2) {}
void CharacterMovement::Run(engine::Vector2) {}
void CharacterMovement::DodgeRoll() {}
void CharacterMovement::EndDodgeRoll() {}
void CharacterMovement::Dash() {}
void CharacterMovement::EndDash() {}
void CharacterMovement::CheckContinuousMovement() {}
void CharacterMovement::CheckTargetMovementDestination() {}
void CharacterMovement::SetTargetMovementDestination(engine::Vector3, MovementState) {}
// Empties the destination only; moveDirection keeps its value until StopFixedMovement clears it.
void CharacterMovement::EndTargetMovementDestination() { targetMovementDestination.reset(); }
void CharacterMovement::WalkToDestination() {}
void CharacterMovement::RunToDestination() {}
void CharacterMovement::MoveHorizontally(float) {}
void CharacterMovement::Move(engine::Vector3, float) {}
void CharacterMovement::OnTargetDestinationReached() {}

void CharacterMovement::StopFixedMovement() { moveDirection = engine::Vector2::zero(); }
void CharacterMovement::SetContinuousMovement(const ContinuousMovementData*) {}
void CharacterMovement::StopContinuousMovement() {}
// Overwrites the time left, even with a shorter one: with 0.8 left, passing 0.2 leaves 0.2. Zero
// or a negative time ends the airborne state at once.
void CharacterMovement::SetAirborneTimer(float time) { airborneTimer = time; }
void CharacterMovement::UpdateAirborneTimer() {}
void CharacterMovement::UpdateAirbornePauseTimer() {}
// A factor of 1 leaves whatever it multiplies unchanged.
float CharacterMovement::GetCosPerspectiveVal() const { return 1.0f; }
bool CharacterMovement::IsOverlapped(engine::Vector2, const engine::Collider2D*) { return false; }
bool CharacterMovement::IsMoving() const { return false; }

void CharacterMovement::Start() {}
void CharacterMovement::Update() {}
void CharacterMovement::FixedUpdate() {}
void CharacterMovement::OnCollisionStay2D(engine::Collision2D&) {}

/*
 * Carries the giant to the centre for its tantrum in stages. Jump starts the clip, the clip's
 * event calls JumpToCenter to set a destination, and the physics step then moves the body until it
 * is near. Arrival plays the landing clip, and OnCenter ends the jump and starts the tantrum. The
 * destination marks the flight alone, while isDashing lasts through the landing too.
 */
#include "enemies/bosses/TaongGEnemyMovement.h"

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "enemies/bosses/TaongGEnemyAction.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

// During the flight the ordinary step is skipped, so the two do not both steer the body.
void TaongGEnemyMovement::ImportantFixedUpdate() {
    if (CheckJumpTargetMovementDestination()) return;
    EnemyMovement::ImportantFixedUpdate();
}

void TaongGEnemyMovement::Jump() {
    // Drops any walk in progress; the jump's own destination comes later, with the clip's event.
    EndTargetMovementDestination();
    if (animationController) {
        animationController->TriggerJump();
        animationController->StartDash();
    }
}

void TaongGEnemyMovement::OnCollision(engine::Collision2D& collision) {
    if (isDashing) return;
    EnemyMovement::OnCollision(collision);
}

void TaongGEnemyMovement::JumpToCenter() {
    isDashing = true;
    if (boxCollider) boxCollider->SetEnabled(false);
    SetCenterTargetPosition();
}

void TaongGEnemyMovement::SetCenterTargetPosition() {
    // With no active area the giant aims at where it stands, so it lands there and the tantrum
    // still follows.
    engine::Vector2 aim = transform()->position().xy();
    if (AreaBounds* area = AreaBounds::GetActiveAreaBounds()) aim = area->transform()->position().xy();
    aim = AreaBounds::ClampToBounds(aim, boxCollider.get(), true);
    jumpTargetMovementDestination = MovementDestination({aim.x, aim.y, 0.0f}, MovementState::RUNNING);
}

bool TaongGEnemyMovement::CheckJumpTargetMovementDestination() {
    if (!jumpTargetMovementDestination) return false;
    JumpToDestination();
    return true;
}

void TaongGEnemyMovement::JumpToDestination() {
    // Copied, because the optional is reset further down.
    const engine::Vector3 destination = jumpTargetMovementDestination->targetDestination;
    if (Character* c = character()) c->FaceDestination(destination);
    movementState = MovementState::RUNNING;
    const engine::Vector3 position = transform()->position();
    Move(destination - position, jumpSpeed);
    // Tests the position read before this step's move, with 0.1 of tolerance so that the giant
    // need not hit the point exactly.
    if (!MovementDestination::IsPositionsNear(position, destination, 0.1f)) return;
    if (animationController) {
        animationController->EndDash();
        animationController->TriggerDashAttack();
    }
    // Ends the steering, but isDashing stays on and the box off until OnCenter, so bodies are
    // still passed through during the landing.
    jumpTargetMovementDestination.reset();
    if (rb) rb->SetVelocity(engine::Vector2::zero());
    const CharacterAction* a = action();
    const engine::AnimationClip* landing = a && a->actionClips ? a->actionClips->dashAttackClip : nullptr;
    Invoke("OnCenter", engine::AnimationClip::LengthOf(landing));
}

void TaongGEnemyMovement::CancelJump() {
    CancelInvoke("OnCenter");
    // isDashing covers the landing, when the destination is already gone.
    if (!jumpTargetMovementDestination && !isDashing) return;
    jumpTargetMovementDestination.reset();
    isDashing = false;
    if (boxCollider) boxCollider->SetEnabled(true);
    if (animationController) animationController->EndDash();
}

void TaongGEnemyMovement::OnCenter() {
    if (const CharacterAction* a = action(); a && a->isDead) {
        CancelJump();
        return;
    }
    // Cleared before the tantrum starts, so collisions count again and Update no longer holds the
    // attack timer.
    isDashing = false;
    if (boxCollider) boxCollider->SetEnabled(true);
    if (auto* a = dynamic_cast<TaongGEnemyAction*>(action())) a->StartTantrum();
}

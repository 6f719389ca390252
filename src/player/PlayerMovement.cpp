/*
 * Adds the player's extras to the common fighter movement: each override calls the base version,
 * the jump setting its invulnerability before that call and the walk, run and destination end
 * reacting after it. The action and the auto-aim are checked for null at each use, so a fighter
 * without them still moves.
 */
#include "player/PlayerMovement.h"

#include "combat/fighter/CharacterAction.h"
#include "core/rules/Direction2D.h"
#include "core/rules/VectorToDirection2D.h"
#include "engine/animation/AnimationClip.h"
#include "player/AutoAimController.h"

void PlayerMovement::Start() {
    if (!autoAimController) autoAimController = GetComponent<AutoAimController>();
    CharacterMovement::Start();
}

void PlayerMovement::Jump() {
    // The invulnerable time is the jump clip's length.
    if (CharacterAction* a = action()) a->SetInvulnerableTimer(engine::AnimationClip::LengthOf(jumpClip));
    CharacterMovement::Jump();
}

void PlayerMovement::Walk(engine::Vector2 direction) {
    CharacterMovement::Walk(direction);
    if (IsDirectionHorizontal(direction))
        if (CharacterAction* a = action()) a->CheckGrab();
}

void PlayerMovement::Run(engine::Vector2 direction) {
    CharacterMovement::Run(direction);
    if (IsDirectionHorizontal(direction))
        if (CharacterAction* a = action()) a->CheckGrab();
}

void PlayerMovement::CheckContinuousMovement() {
    CharacterMovement::CheckContinuousMovement();
}

void PlayerMovement::EndTargetMovementDestination() {
    CharacterMovement::EndTargetMovementDestination();
    // An inactive auto-aim is left alone: only a running one has an auto-walk to end.
    if (AutoAimController* aim = autoAimController.get(); aim && aim->isActive) aim->EndAutoWalk();
}

bool PlayerMovement::CanMove() {
    return true;
}

bool PlayerMovement::IsDirectionHorizontal(engine::Vector2 direction) {
    const Direction2D d = VectorToDirection2D::Convert(direction);
    return d == Direction2D::LEFT || d == Direction2D::RIGHT;
}

/*
 * Ties a summon's running to its combat state and turns it toward the point it is heading for.
 */
#include "player/summons/SummonMovement.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "engine/core/GameObject.h"
#include "player/summons/CharacterController.h"

void SummonMovement::Awake() {
    if (!controller) controller = GetComponent<CharacterController>();
}

bool SummonMovement::CanMove() {
    const CharacterAction* a = action();
    // A summon without an action may move freely; only a running attack holds it.
    return !(a && a->isAttacking());
}

void SummonMovement::FaceWhileMoving() {
    // The destination is optional, so facing stays unchanged when there is none.
    if (Character* c = GetComponent<Character>(); c && targetMovementDestination)
        c->FaceDestination(targetMovementDestination->targetDestination);
}

void SummonMovement::OnTargetDestinationReached() {
    CharacterMovement::OnTargetDestinationReached();
}

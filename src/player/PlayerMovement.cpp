#include "player/PlayerMovement.h"

#include "combat/fighter/CharacterAction.h"
#include "core/rules/Direction2D.h"
#include "core/rules/VectorToDirection2D.h"
#include "engine/animation/AnimationClip.h"

void PlayerMovement::Start() {
    if (!autoAimController) {
        for (engine::Component* c : gameObject()->components()) {
            if (std::string_view(c->Methods().className()) == "AutoAimController") {
                autoAimController = c;
                break;
            }
        }
    }
    CharacterMovement::Start();
}

void PlayerMovement::Jump() {
    if (CharacterAction* a = action()) a->SetInvulnerableTimer(jumpClip ? jumpClip->length : 0.0f);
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
    if (autoAimController && autoAimController->HasMethod("EndAutoWalk"))
        autoAimController->CallMethod("EndAutoWalk");
}

bool PlayerMovement::CanMove() {
    return true;
}

bool PlayerMovement::IsDirectionHorizontal(engine::Vector2 direction) {
    const Direction2D d = VectorToDirection2D::Convert(direction);
    return d == Direction2D::LEFT || d == Direction2D::RIGHT;
}

#include "player/PlayerMovement.h"

void PlayerMovement::Jump() { CharacterMovement::Jump(); }
void PlayerMovement::Walk(engine::Vector2 direction) { CharacterMovement::Walk(direction); }
void PlayerMovement::Run(engine::Vector2 direction) { CharacterMovement::Run(direction); }
void PlayerMovement::CheckContinuousMovement() { CharacterMovement::CheckContinuousMovement(); }
void PlayerMovement::EndTargetMovementDestination() { CharacterMovement::EndTargetMovementDestination(); }
bool PlayerMovement::CanMove() { return true; }
bool PlayerMovement::IsDirectionHorizontal(engine::Vector2) { return true; }
void PlayerMovement::Start() { CharacterMovement::Start(); }

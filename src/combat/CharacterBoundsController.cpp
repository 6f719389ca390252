/*
 * Calls ClampToArea from LateUpdate, and only while isBounded is set.
 */
#include "combat/CharacterBoundsController.h"

void CharacterBoundsController::ClampToArea() {}
void CharacterBoundsController::LateUpdate() {
    if (isBounded) ClampToArea();
}

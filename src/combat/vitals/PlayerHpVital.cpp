/*
 * Turns an emptied meter into a death, from inside Vital::Consume and so before listeners hear the
 * new rate.
 */
#include "combat/vitals/PlayerHpVital.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"

void PlayerHpVital::OnZero() {
    auto* character = GetComponent<Character>();
    if (!character) return;
    if (character->action) character->action->OnDeath();
    character->DisableController();
}

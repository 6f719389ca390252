/*
 * Handles health reaching zero: the fighter's action is told of the death first, then a player
 * also loses its controller.
 */
#include "combat/PlayerHpVital.h"

#include "combat/Character.h"
#include "combat/CharacterAction.h"
#include "player/Player.h"

void PlayerHpVital::OnZero() {
    auto* character = GetComponent<Character>();
    if (!character) return;
    if (character->action) character->action->OnDeath();
    if (auto* player = dynamic_cast<Player*>(character)) player->DisableController();
}

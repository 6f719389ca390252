#include "combat/vitals/PlayerHpVital.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "player/Player.h"

void PlayerHpVital::OnZero() {
    auto* character = GetComponent<Character>();
    if (!character) return;
    if (character->action) character->action->OnDeath();
    if (auto* player = dynamic_cast<Player*>(character)) player->DisableController();
}

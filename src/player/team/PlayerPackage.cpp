#include "player/team/PlayerPackage.h"

#include "combat/fighter/CharacterAction.h"
#include "combat/vitals/Vital.h"
#include "player/Player.h"

bool PlayerPackage::IsPlayerAlive() const {
    // A dead klonder stays dead whatever its meter reads (a heal must not bring it back as a reserve).
    const CharacterAction* action = player ? player->action.get() : nullptr;
    return player && player->hpVital && player->hpVital->current > 0 && !(action && action->isDead);
}

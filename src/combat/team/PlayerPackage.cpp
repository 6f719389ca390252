/*
 * Answers false for a missing player or meter, as for zero hit points.
 */
#include "combat/team/PlayerPackage.h"

#include "combat/vitals/Vital.h"
#include "player/Player.h"

bool PlayerPackage::IsPlayerAlive() const {
    return player && player->hpVital && player->hpVital->current > 0;
}

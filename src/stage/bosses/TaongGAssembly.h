#pragma once
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterParts.h"
#include "enemies/bosses/TaongGEnemyAction.h"
#include "enemies/bosses/TaongGEnemyAnimationController.h"
#include "enemies/bosses/TaongGEnemyMovement.h"

// The mud giant's own parts on an enemy already assembled with its classes: its five skills, the
// long arm, the tantrum's fists and waves, the mud hands' templates and the dash, from its
// "taongG" record (data/combat/bosses.json). A giant without a record is logged and fights with
// its basic combo only.
FighterParts AssembleTaongG(FighterParts f, const FighterData& data);

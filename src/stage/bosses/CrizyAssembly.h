#pragma once
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterParts.h"
#include "enemies/bosses/CrizyEnemyAction.h"
#include "enemies/bosses/CrizyEnemyAnimationController.h"

// The puppeteer's own parts on an enemy already assembled with its classes: its five skills
// (the two fist skills drop their fists where they place them), the fan and the twister, from
// its "crizy" record (data/combat/bosses.json). One without a record is logged and fights with
// its basic combo only.
FighterParts AssembleCrizy(FighterParts f, const FighterData& data);

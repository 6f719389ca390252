#pragma once
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterParts.h"
#include "enemies/bosses/MayorEnemyAction.h"
#include "enemies/bosses/MayorEnemyAnimationController.h"

// The mayor's own parts on an enemy already assembled with its classes: its three skills, its
// smoke punches and the spikes of each slam, from its "mayor" record (data/combat/bosses.json).
// A mayor without a record is logged and fights with its basic combo only.
FighterParts AssembleMayor(FighterParts f, const FighterData& data);

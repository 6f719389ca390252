#pragma once
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterParts.h"
#include "enemies/bosses/JesterbeeEnemyAction.h"

// The bee's own parts on an enemy already assembled with its classes: its three skills, its pupae
// and hives as object templates ("pupa/<id>"), the monsters they hatch and its explosion, from
// its "jesterbee" record (data/combat/bosses.json). A bee without a record is logged and fights
// with its basic combo only.
FighterParts AssembleJesterbee(FighterParts f, const FighterData& data);

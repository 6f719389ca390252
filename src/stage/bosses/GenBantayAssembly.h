#pragma once
#include "combat/fighter/FighterData.h"
#include "combat/fighter/FighterParts.h"
#include "enemies/bosses/GenBantayEnemyAction.h"

// The dog general's own parts on an enemy already assembled with its classes: its rage form's
// body (a second visual with its own state machine, switched off), its skills, dashes and mines,
// from its "genBantay" record (data/combat/bosses.json). A dog without a record is logged and
// fights with its basic combo only.
FighterParts AssembleGenBantay(FighterParts f, const FighterData& data);

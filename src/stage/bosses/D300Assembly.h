#pragma once
#include "combat/fighter/FighterParts.h"
#include "enemies/bosses/D300EnemyAction.h"
#include "enemies/bosses/D300EnemyAnimationController.h"

struct FighterData;

// The robot boss's own parts on an enemy built with its action and facade: its three skills, the
// barrage's landing rule, the shots' and the beam's templates, the launchers and the explosions,
// all from its "d300Boss" record (the fighter's bossData). Without that record the robot fights
// with its combo alone, and says so.
FighterParts AssembleD300(FighterParts parts, const FighterData& data);

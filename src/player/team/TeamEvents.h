#pragma once
#include "engine/core/Event.h"

// What the team tells the stage around it.
namespace TeamEvents {

// The active klonder died and no living reserve can swap in: the run is lost. Raised by the
// fallen klonder (PlayerAction::TrySwap). Listeners, in the order they run:
//   1. stage/GameOverMenu::Show (joins at load, for the whole process): the revive offer.
// The list outlives scenes and the data wipe: a listener that is not a static function joins
// with its owner's life token, so that it ends with its owner.
using TeamDown = engine::Event<>;
TeamDown& OnTeamDown();

}  // namespace TeamEvents

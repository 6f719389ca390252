#pragma once
#include "engine/core/Scene.h"

class SceneData;
namespace engine {
class Transform;
}
namespace Cats {
class CatSystem;
}

namespace Scenes {

// The kept managers of side progression, each from its own design file (their lists are
// ordered there: the save stores positions in them): the story variables, the daily quests, the
// pets and the quick-loot picker. Made by the Initialization scene.
void BuildSideProgression(const SceneData& data);
// The pet system alone, loaded from the save at once.
Cats::CatSystem* BuildPetSystem(const SceneData& data);

// The hub's skip-ticket widget under `parent` (the mode menu, below the side buttons): the ticket
// count, shown once quick loot is unlocked, and the time to the next ticket.
void BuildSkipTicketWidget(engine::Transform* parent);

// "PetArena": the practice fight of "Arena" with the player's pets from the save (a fresh save:
// the starting pet in slot 0), their summed stats and the followed pet's figure (--scene PetArena).
constexpr const char* PET_ARENA_SCENE_NAME = "PetArena";
void BuildPetArena(engine::Scene scene);

}  // namespace Scenes

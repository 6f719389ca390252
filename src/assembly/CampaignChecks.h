#pragma once
#include "engine/data/DataErrors.h"

namespace engine {
class DataRegistry;
}

// The campaign's cross-references that span several record types, so no one type's own link step
// can check them. Each takes a registry holding a clean load of the game's types (GameData) and
// adds one complaint per fault, naming the file, the record and the field.
namespace CampaignChecks {

// Every story chapter ends in a boss stage: the scene of each played difficulty (EASY and HARD)
// of its last stage has a boss area, and that area holds a boss.
void BossStages(const engine::DataRegistry& registry, engine::DataErrors& errors);
// A gate (a klonder's required stage, the hub's feature gates and advert chain, the quick loot's
// stage) names a story stage: the tutorial's and event stages' clears are not read back at start.
void GateStages(const engine::DataRegistry& registry, engine::DataErrors& errors);
// A story chapter asks for no more stars than the chapters before it can give (six a stage), or
// it would never unlock.
void ChapterRequirements(const engine::DataRegistry& registry, engine::DataErrors& errors);
// An area-unlock achievement names a story chapter that exists (the unlock key it counts).
void AreaUnlocks(const engine::DataRegistry& registry, engine::DataErrors& errors);
// Every played difficulty of a story stage pays an item on a win.
void StageRewards(const engine::DataRegistry& registry, engine::DataErrors& errors);
// The quick-loot picker's items each fall in one of its kinds (tokens, orbs, pet food); a story
// stage's auto-loot types are kinds the picker draws, with a weight and at least one item.
void AutoLoot(const engine::DataRegistry& registry, engine::DataErrors& errors);
// Only story chapters have dispatch tables (missions are kept per story chapter), and each table
// draws something, and only items of its own kind.
void DispatchTables(const engine::DataRegistry& registry, engine::DataErrors& errors);

// All of the above.
void Check(const engine::DataRegistry& registry, engine::DataErrors& errors);

}  // namespace CampaignChecks

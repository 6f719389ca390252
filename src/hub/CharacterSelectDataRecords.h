#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hub/CharacterSelectData.h"

namespace engine {
class DataRegistry;
}

// The roster's design data, data/klonders.json:
//
//   { "startingKlonder": <id>, "levelCap": 120,
//     "costCurves": { "levelUpCostGrowthCurve": {curve}, "capUpCostGrowthCurve": {curve},
//                     "tansanCostCurve": {curve}, "orbCostCurve": {curve} },
//     "klonders": [ { "id": <whole number>, "characterName": <term>, "character": "TAVRIN",
//                     "largePortrait", "lockedLargePortrait", "miniPortrait", "lockedMiniPortrait": <sprite>,
//                     "tansan": <TANSAN item>, "orb": <ORB item>, "startingLevel", "startingLevelCap",
//                     "unlockTansansRequirement", "unlockCoinsRequirement", "requiredStage": <stage>,
//                     "unlockableMoves": <unlockablePlayerMoves>, "burstName",
//                     "package": <PLAYER fighter>, "alwaysUnlocked" } ] }
//
// A {curve} is a StatsGrowthCurve record. The roster order is the order of "klonders"; a
// klonder's package fighter, when named, must be a klonder fighter of the same character.
struct KlonderRecord {
    CharacterSelectData klonder;  // without its items and its stage
    int tansan = -1, orb = -1;    // item ids; -1 for none
    std::string requiredStage;    // stage id; "" for none
    std::string packageId;        // fighter id; "" for none
    std::string movesId;          // unlockablePlayerMoves id; "" for none
};
struct KlonderRosterRecord {
    int startingKlonder = -1;
    int levelCap = 120;
    KlonderCostCurves costCurves;
};

namespace KlonderRecords {

constexpr const char* kType = "klonder";
constexpr const char* kRosterType = "klonderRoster";
constexpr const char* kRosterId = "roster";

void Register(engine::DataRegistry& registry);

// The roster's klonders from a clean registry, in roster order, each with its items (found by
// id through `findItem`) and its gate stage (through `findStage`); a klonder's token item is
// linked back to it.
std::vector<std::unique_ptr<CharacterSelectData>> MakeRoster(
    const engine::DataRegistry& registry, const std::function<InventoryItem*(int)>& findItem,
    const std::function<const StageInfo*(const std::string&)>& findStage);

}  // namespace KlonderRecords

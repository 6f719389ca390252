#pragma once
#include <string>

#include "core/save/SaveRecords.h"
#include "tutorial/UnlockablePlayerMoves.h"

class InventoryItem;

// A klonder's design data with its saved record.
class CharacterSelectData {
public:
    CharacterData data;               // id and characterName come from the design data
    std::string largePortrait;        // sprite id
    InventoryItem* tansan = nullptr;  // level-up material
    InventoryItem* orb = nullptr;     // level-cap material
    int startingLevelCap = 10;
    int startingLevel = 1;
    bool alwaysUnlocked = false;
    // The moves the tutorial unlocks one by one, handed to the klonder when the stage creates it.
    UnlockablePlayerMoves unlockableMoves;

    // Whether an unlock, level-up or cap-up is possible right now.
    bool HasNotif() const;
};

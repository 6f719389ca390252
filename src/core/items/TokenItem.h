#pragma once
#include <string>

#include "core/items/InventoryItem.h"

class CharacterSelectData;

// A klonder's level-up token or level-cap orb.
class TokenItem : public InventoryItem {
public:
    // The klonder by its `Character::CharacterName` text, as the catalogue names it; the roster
    // links `characterData` to it once the klonders are loaded.
    std::string characterName;
    CharacterSelectData* characterData = nullptr;
};

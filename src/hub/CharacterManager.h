#pragma once
#include <vector>

class CharacterSelectData;

// The klonder roster.
class CharacterManager {
public:
    static CharacterManager* instance;

    int levelCap = 120;
    std::vector<CharacterSelectData*> characters;  // position = roster index

    // Shows the hub's klonders badge when some klonder can be upgraded now, hides it otherwise;
    // nothing without a hub menu.
    void CheckKlonderNotif();
    // -1 when absent.
    int GetCharacterIndex(const CharacterSelectData* characterData) const;
};

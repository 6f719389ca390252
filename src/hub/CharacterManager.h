#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class CharacterSelectData;

// The klonder roster.
class CharacterManager : public engine::Component {
public:
    static engine::FirstInstance<CharacterManager> instance;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;

    int levelCap = 120;
    std::vector<CharacterSelectData*> characters;  // position = roster index

    // Shows the hub's klonders badge when some klonder can be upgraded now, hides it otherwise;
    // nothing without a hub menu.
    void CheckKlonderNotif();
    // -1 when absent.
    int GetCharacterIndex(const CharacterSelectData* characterData) const;
};

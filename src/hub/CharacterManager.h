#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "hub/CharacterSelectData.h"

// The klonder roster: the design records in roster order (a klonder's position is the roster
// index that the stage loadout, the team and dispatch records store), the highest level cap any
// klonder may reach and the upgrade cost curves.
class CharacterManager : public engine::Component {
public:
    static constexpr int kDefaultLevelCap = 120;

    static engine::FirstInstance<CharacterManager> instance;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;
    // Loads the roster and refreshes the hub's badge.
    void Start() override;

    int levelCap = kDefaultLevelCap;
    KlonderCostCurves costCurves;
    std::vector<CharacterSelectData*> characters;  // position = roster index

    // LoadData on every klonder in roster order.
    void LoadCharactersData();
    // Shows the hub's klonders badge when some klonder can be upgraded now, hides it otherwise;
    // nothing without a hub menu.
    void CheckKlonderNotif();
    // -1 when absent.
    int GetCharacterIndex(const CharacterSelectData* characterData) const;
    // The highest current level over the whole roster, locked klonders included; at least 1.
    int GetHighestCharacterLevel() const;
    // The unlocked klonders, in roster order, that are not away on a dispatch mission.
    std::vector<CharacterSelectData*> GetCharacterListForDispatch() const;

    // A roster index read back from the store: one outside the roster reads as `fallback` with a
    // log line naming `key`, so a stale or corrupt record never picks a klonder that is not there.
    int CheckedIndex(int storedIndex, const std::string& key, int fallback = 0) const;
    // A team slot without a klonder.
    static constexpr int kEmptySlot = -1;
    // The stage loadout ("STAGEGLOBAL_CHARACTER") and the team ("TEAM"), checked as above; a team
    // entry outside the roster reads as an empty slot.
    int GetGlobalCharacterLoadOut() const;
    std::vector<int> GetTeamCharacterIndexes() const;
    // The klonder at a roster index; none outside the roster.
    CharacterSelectData* GetCharacter(int rosterIndex) const;
};

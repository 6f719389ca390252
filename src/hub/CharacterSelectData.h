#pragma once
#include <string>

#include "combat/fighter/Character.h"
#include "core/rules/StatsGrowthCurve.h"
#include "core/rules/WeaknessTriangle.h"
#include "core/save/SaveRecords.h"
#include "player/UnlockablePlayerMoves.h"
#include "ui/widgets/LoopingContentData.h"

class InventoryItem;
class StageInfo;
struct FighterData;

// The four upgrade cost curves, the same for every klonder: coins and tokens for a level-up by the
// current level, gems and orbs for a cap-up by the current level cap. The roster's design record
// holds them (data/klonders.json), so the rules work without the profile screen.
struct KlonderCostCurves {
    StatsGrowthCurve levelUpCostGrowthCurve;
    StatsGrowthCurve capUpCostGrowthCurve;
    StatsGrowthCurve tansanCostCurve;
    StatsGrowthCurve orbCostCurve;
};

// A klonder's design data with its saved record, and the rules of its three upgrades: unlock,
// level-up (+1 level) and cap-up (+5 level cap, never past the roster's levelCap). The checks,
// the spending and the upgrade are separate steps; the profile screen runs them in that order.
class CharacterSelectData : public LoopingContentData {
public:
    CharacterData data;  // id and characterName come from the design data
    std::string largePortrait, lockedLargePortrait, miniPortrait, lockedMiniPortrait;  // sprite ids
    std::string simulationCharacter;  // the figure of its puppet in the dispatch fight (a sprite id)
    InventoryItem* tansan = nullptr;  // level-up material; holding enough also gates the unlock
    InventoryItem* orb = nullptr;     // cap-up material
    int startingLevelCap = 10;
    int startingLevel = 1;
    int unlockTansansRequirement = 0;          // held, not spent
    int unlockCoinsRequirement = 0;            // spent
    const StageInfo* requiredStage = nullptr;  // completed on EASY before the unlock; none for no gate
    // The moves the tutorial unlocks one by one, handed to the klonder when the stage creates it.
    UnlockablePlayerMoves unlockableMoves;
    std::string burstName = "Burst Attack";
    // The playable fighter the stage builds the klonder's package from; the roster's records all
    // name one (a klonder without is refused at load).
    const FighterData* package = nullptr;
    // Who the klonder is to the achievements (the package's fighter, when it has one, agrees).
    Character::CharacterName characterName = Character::CharacterName::TAVRIN;
    bool alwaysUnlocked = false;

    // Reads the stored record: an unlocked one replaces `data`; otherwise an alwaysUnlocked klonder
    // is unlocked (and stored, once per save), any other is locked at its starting values.
    void LoadData();
    std::string GetLocalName() const;
    // The element of its playable fighter; ROCK for a klonder made without one (tests).
    WeaknessTriangle::Element Element() const;

    // Whether the upgrade is allowed now; with showNotif the first shortfall is shown as a toast.
    bool CanUnlock(bool showNotif) const;
    bool CanLevelUp(bool showNotif) const;
    bool CanCapUp(bool showNotif) const;
    // Whether an unlock, level-up or cap-up is possible right now (the red dots).
    bool HasNotif() const;

    // Spend the upgrade's cost; false, spending nothing, when too little is held.
    bool ConsumeUnlockCost() const;
    bool ConsumeLevelUpCost() const;
    bool ConsumeCapUpCost() const;

    // Apply the upgrade, store the record and report it; they neither check nor charge.
    void Unlock();
    void LevelUp();
    void CapUp();

    // The costs at the klonder's current level and cap.
    int LevelUpTansanCost() const;
    int LevelUpCoinCost() const;
    int CapUpOrbCost() const;
    int CapUpGemCost() const;
};

#pragma once
#include <vector>

namespace Cats {

// Pet stat kinds, summed over the equipped pets. Damage ups, cost downs, attack speed, crit
// rates, stamina regeneration and energy gain are percentages; the HP steals, HP_UP, DMG_UP
// and MANA_ON_BEING_HIT are flat; CRIT_DMG adds to the crit factor unscaled.
enum class ComputationStat {
    NORMAL_DMG_UP = 0,
    CHARGE_DMG_UP = 1,
    JUMP_DMG_UP = 2,
    BURST_DMG_UP = 3,
    STAMINA_REGEN_UP = 4,
    MANA_GAIN_UP = 5,
    CHARGE_COST_DOWN = 6,
    JUMP_COST_DOWN = 7,
    DODGE_COST_DOWN = 8,
    HP_UP = 9,
    DMG_UP = 10,
    MANA_ON_BEING_HIT = 11,
    NORMAL_HP_STEAL = 12,
    CHARGE_HP_STEAL = 13,
    JUMP_HP_STEAL = 14,
    BURST_HP_STEAL = 15,
    NORMAL_CRIT_RATE = 16,
    CHARGE_CRIT_RATE = 17,
    JUMP_CRIT_RATE = 18,
    BURST_CRIT_RATE = 19,
    HP = 20,
    DMG = 21,
    EFCT_UP = 22,
    WEAK_DOWN = 23,
    M_SPEED = 24,
    HP_STEAL = 25,
    CRIT_DMG = 26,
    CRIT_RATE = 27,
    ATTACK_SPEED = 28,
};

// A stat kind with its summed value.
struct CatStatValue {
    ComputationStat stat = ComputationStat::NORMAL_DMG_UP;
    float value = 0.0f;
    // The left stat with both values summed when the stats are equal, else the left unchanged.
    CatStatValue operator+(const CatStatValue& other) const {
        if (stat != other.stat) return *this;
        return CatStatValue{stat, value + other.value};
    }
};

}  // namespace Cats

// The equipped pets' summed stats, as every klonder's numbers read them. The combat model owns
// the record so that it needs nothing of the pet system: the kept pet system (progression)
// writes its sums here and clears them when it goes; with no pet system every stat reads 0.
// Static, emptied by the data wipe.
class PetBonuses {
public:
    // The sums, at most one entry per stat kind.
    static std::vector<Cats::CatStatValue>& Sums();
    // That stat's summed value; 0 when the sums have no entry for it.
    static float Total(Cats::ComputationStat stat);
};

#pragma once
#include <string>
#include <string_view>

namespace engine {
class DataRegistry;
}

class AttackHitValues;

// What a skill costs. The player's jump and charge attacks pay `cost` (less the pets' reduction)
// from stamina whatever the vital type says.
struct SkillCost {
    enum class VitalType : int { HP = 0, STAMINA = 1, BURST = 2 };

    VitalType vitalType = VitalType::STAMINA;
    int cost = 0;
};

// A move's cooldown, cost and armour as design data. Type "skill", data/combat/player_fighters.json,
// section "skills":
//
//   { "id": "tavrin_charge", "baseCooldown": 4, "skillCost": { "vitalType": "STAMINA", "cost": 25 },
//     "durationArmor": 2, "attackHitValues": "tavrin_charge_attack" }
//
// baseCooldown (seconds) and the cost are at least 0; attackHitValues is optional.
class SkillData {
public:
    static constexpr const char* kType = "skill";

    virtual ~SkillData() = default;

    std::string id;
    float baseCooldown = 0.0f;  // the move button's cooldown after the move
    SkillCost skillCost;
    int durationArmor = 0;  // hits of fragment armour the charge attack grants, when above 0
    const AttackHitValues* attackHitValues = nullptr;
    std::string attackHitValuesId;

    virtual SkillCost GetCost() const { return skillCost; }

    static const SkillData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

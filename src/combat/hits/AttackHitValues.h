#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/fighter/AttackType.h"
#include "engine/util/Math.h"

namespace engine {
class DataReader;
class DataRegistry;
class Transform;
}  // namespace engine

class Character;
class HitBox;
class OnHitEffect;
struct GameFlairValuesContainer;

// One attack's definition: its kind, power, the box in front of the caster that it hurts, its
// game-feel effects and its push. Design data, type "AttackHitValues", section "attackHitValues"
// of data/combat/fighters.json (any combat file may add more):
//
//   { "id": "tavrin_attack_1", "attackType": "BASIC", "remarks": "1", "powerPercentage": 100,
//     "easyMultiplier": 1, "mediumMultiplier": 1, "hardMultiplier": 1.25,
//     "attackHitSize": [1.2, 0.8], "rightFacingOffset": 0.6, "heightOffset": 0.5,
//     "knockbackData": { "intensity": 0.2, "ignoreFacing": false },
//     "onCastFlairs": ["..."], "onHitFlairs": ["hit"], "onHitEffect": "spark_normal" }
//
// Flairs name "flair" records, the hit spark a "hitSpark" record, whose template object the
// scene's spark pool holds.
class AttackHitValues {
public:
    static constexpr const char* kType = "AttackHitValues";

    struct KnockbackData {
        float intensity = 0.0f;     // length of the push; 0 = none
        bool ignoreFacing = false;  // push away from the attacker rather than along its facing
    };

    std::string id;
    AttackType attackType = AttackType::BASIC;
    std::string remarks;  // a basic attack's combo step number
    int powerPercentage = 20;
    float easyMultiplier = 1.0f;
    float mediumMultiplier = 1.0f;
    float hardMultiplier = 1.0f;
    bool forDamageOnly = false;  // not read
    engine::Vector2 attackHitSize;
    float rightFacingOffset = 0.0f;
    float heightOffset = 0.0f;
    bool isAOE = true;  // not read
    KnockbackData knockbackData;
    std::vector<const GameFlairValuesContainer*> onCastFlairs;
    std::vector<const GameFlairValuesContainer*> onHitFlairs;
    const OnHitEffect* onHitEffect = nullptr;
    std::string onHitEffectId;                // the "hitSpark" record the spark is built from; empty for none
    std::vector<std::string> onCastFlairIds;  // as written in the data; linked into onCastFlairs
    std::vector<std::string> onHitFlairIds;

    // casterOrigin + (rightFacingOffset, mirrored when flipped; heightOffset).
    engine::Vector3 GetWorldOrigin(engine::Vector3 casterOrigin, bool isFlipped) const;
    // powerPercentage scaled by the chosen stage difficulty's multiplier, truncated; unscaled
    // without a game manager or for an unknown difficulty.
    int GetPowerDifficultyScaled() const;
    // The spark a landed hit shows: onHitEffect when set, else the scene's template of the
    // onHitEffectId kind (none without a spark pool or an id).
    const OnHitEffect* GetOnHitEffect() const;
    bool IsItemType() const { return attackType == AttackType::ITEM || attackType == AttackType::ITEM_THROW; }
    void SetOnCastFlairs(engine::Transform* caller) const;
    void SetOnHitFlairs(engine::Transform* caller) const;
    // Pushes the target's fighter by intensity along the attacker's facing (or away from the
    // attacker with ignoreFacing). A prop is not moved.
    void KnockBack(HitBox* targetHitbox, const Character* attacker) const;

    static AttackHitValues Read(engine::DataReader& r);
    static const AttackHitValues* Find(std::string_view id, const engine::DataRegistry& data);
    // Also registers nothing else: the flair and hit-spark types are registered by their owners.
    static void Register(engine::DataRegistry& data);
};

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "enemies/bosses/TaongGEnemyAction.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}
class AttackHitValues;
struct CooldownSkillData;

// The mud giant's own parts as design data (type "taongG", data/combat/bosses.json, section
// "taongG"), one record per giant fighter, named by the fighter's id:
//
//   { "id": "taong_g",
//     "hands": [ { "sprite": "taong_g_mud_hand", "size": [0.9, 1.2], "hitValues": "taong_g_mud_hand",
//                  "strikeDelay": 0.35, "lifetime": 0.9 }, { ... } ],
//     "mudUppercutRangeAlignement": "taong_g_close", "longArmAttackHitValues": "taong_g_arm_reach",
//     "longArm": { "speed": 4, "fistHitValues": "taong_g_arm_fist", "onMaxDelay": 0.5 },
//     "burst": { "arms": 8, "armSpeed": 8, "maxLength": 4, "fistHitValues": "taong_g_fist" },
//     "waves": [ { "delay": 0.8, "rotations": [0, 90, 180, 270], "difficulty": "EASY" } ],
//     "skills": { "summonDupple": "...", "mudUpperCut": "...", "longArmAttack": "...", "dashAttack": "..." },
//     "indicators": { "mudUpperCut": 0, "tantrum": 1, "dash": 2 },
//     "mudUpperCutAttackIndexs": [3, 4] }
//
// What the giant reads by index is refused at load when it is not there: the first two hands and
// the warnings its indexes name in the fighter's list (its fighter record answers for the dash's
// third attack clip and the tantrum's third special clip).
struct TaongGData {
    static constexpr const char* kType = "taongG";

    struct Hand {
        std::string sprite;
        engine::Vector2 size{0.9f, 1.2f};
        std::string hitValuesId;
        const AttackHitValues* hitValues = nullptr;  // linked
        float strikeDelay = 0.3f;
        float lifetime = 0.8f;
    };

    std::string id;
    std::vector<Hand> hands;
    std::string alignmentId, longArmReachId, longArmFistId, burstFistId;
    const AttackHitValues* mudUppercutRangeAlignement = nullptr;  // linked
    const AttackHitValues* longArmAttackHitValues = nullptr;
    const AttackHitValues* longArmFistHitValues = nullptr;
    const AttackHitValues* burstFistHitValues = nullptr;
    float longArmSpeed = 4.0f;
    float longArmOnMaxDelay = 0.5f;
    int burstArms = 8;
    float burstArmSpeed = 8.0f;
    float burstMaxLength = 4.0f;
    float burstOnMaxDelay = 0.3f;
    std::vector<TaongGEnemyAction::BurstArmData> waves;
    std::string summonDuppleId, mudUpperCutId, longArmAttackId, dashAttackId;
    const CooldownSkillData* summonDupple = nullptr;  // linked
    const CooldownSkillData* mudUpperCut = nullptr;
    const CooldownSkillData* longArmAttack = nullptr;
    const CooldownSkillData* dashAttack = nullptr;
    int mudUpperCutIndicatorIndex = 0;
    int tantrumIndicatorIndex = 1;
    int dashIndicatorIndex = 2;
    std::vector<int> mudUpperCutAttackIndexs;

    static const TaongGData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

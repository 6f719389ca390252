#pragma once
#include <string>
#include <string_view>

#include "combat/skills/CooldownSkillData.h"

namespace engine {
class DataRegistry;
}
class AttackHitValues;
struct ProjectileData;

// The puppeteer's own parts as design data (type "crizy", data/combat/bosses.json, section
// "crizy"), one record per puppeteer fighter, named by the fighter's id:
//
//   { "id": "crizy_boss", "fan": "crizy_boss_fan", "twister": "crizy_boss_twister",
//     "chargeAttackHitValues": "crizy_fan_reach",
//     "skills": { "homingFan": "...", "summonPuppets": "...", "immortalizePuppets": "..." },
//     "massFist": { "skill": "...", "fist": "crizy_fist", "count": 6,
//                   "position": { "type": "RANDOM_IN_BOUNDS" } },
//     "targetFist": { "skill": "...", "fist": "crizy_fist", "count": 1,
//                     "position": { "type": "TARGET_PLAYER", "offset": [0, 0] } } }
//
// fan and twister are CRIZY_FAN_HOMING projectiles; a fist is a VERTICAL projectile that falls
// where its skill places it ("position": a placement rule as a summon's, RANDOM_IN_BOUNDS by
// default); summonPuppets must summon (its puppets are read back).
struct CrizyData {
    static constexpr const char* kType = "crizy";

    struct Fist {
        std::string skillId, fistId;
        const CooldownSkillData* skill = nullptr;  // linked
        int count = 1;
        CooldownSkillData::Placement position;
    };

    std::string id;
    std::string fanId, twisterId, reachId;
    const AttackHitValues* chargeAttackHitValues = nullptr;  // linked
    std::string homingFanId, summonPuppetsId, immortalizePuppetsId;
    const CooldownSkillData* homingFan = nullptr;  // linked
    const CooldownSkillData* summonPuppets = nullptr;
    const CooldownSkillData* immortalizePuppets = nullptr;
    Fist massFist, targetFist;

    static const CrizyData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "combat/animation/MultiAnimationClipModifier.h"
#include "combat/skills/CooldownSkillData.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}
class AttackHitValues;

// The robot boss's parts beyond its fighter record (type "d300Boss", data/combat/d300.json,
// section "d300"; the id is the fighter's "bossData"):
//
//   { "id": "d300", "missileBarrageSkill": "d300_missile_barrage", "chestMissileSkill": "...",
//     "chestLaserSkill": "d300_chest_laser",
//     "laserClips": [ { "clip": "d300_laser_1" }, { "clip": "d300_laser_2", "desiredDuration": 2 } ],
//     "chestMissile": "d300_chest_missile", "barrageMissile": "d300_barrage_missile",
//     "leftXOffset": -0.6, "rightXOffset": 0.6,
//     "landing": { "type": "TARGET_PLAYER", "minSpacing": [-1, -0.6], "maxSpacing": [1, 0.6] },
//     "beam": { "attack": "d300_laser", "sprite": "d300_laser_beam", "headSprite": "...",
//               "ringSprite": "...", "animatorController": "d300_beam", "origin": [0.4, 0.9],
//               "growth": [9, 0], "maxLength": 6, "resetLength": 1, "duration": 3 },
//     "explosionEffect": "d300_explosion", "explosionBatchCount": 1, "explosionInterval": 0.2 }
//
// The skills are cooldownSkill records (the laser's names its own animator controller); the
// missiles are projectile records of kind HORIZONTAL and VERTICAL; the laser's clips, which time
// it, need at least two (its end comes after the first two). The landing is a summon placement
// rule (CooldownSkillData::Placement).
struct D300Data {
    static constexpr const char* kType = "d300Boss";

    struct Beam {
        std::string attackId, spriteId, headSpriteId, ringSpriteId, animatorControllerId;
        const AttackHitValues* attack = nullptr;  // linked
        engine::Vector2 origin;                   // from the robot, facing right
        engine::Vector2 growth{1.0f, 0.0f};
        float maxLength = 20.0f;
        float resetLength = 5.0f;
        float duration = 5.0f;
    };

    std::string id;
    std::string missileBarrageSkill, chestMissileSkill, chestLaserSkill;
    std::vector<std::string> laserClipIds;
    MultiAnimationClipModifier laserClips;     // linked
    std::string chestMissile, barrageMissile;  // projectile ids
    float leftXOffset = -0.5f;
    float rightXOffset = 0.5f;
    CooldownSkillData::Placement landing;  // TARGET_PLAYER unless told
    Beam beam;
    std::string explosionEffect;  // an effect id; empty for none
    int explosionBatchCount = 1;
    float explosionInterval = 0.2f;

    static std::string BeamTemplateName(std::string_view id) { return "beam/" + std::string(id); }

    static const D300Data* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Math.h"

namespace engine {
class AnimationClip;
class DataRegistry;
}  // namespace engine

class AttackHitValues;
class ContinuousMovementData;

// What a hero's kit adds to its klonder template: the special's clips and the devices it fires.
// Type "heroKit", data/combat/player_fighters.json, section "heroKits", one record per hero under
// its fighter's id:
//
//   { "id": "tavrin", "specialClips": [ { "clip": "tavrin_special" } ], "swapLerpDuration": 0.5,
//     "beam": { "attack": "tavrin_beam", "growth": [6, 0], "maxXLength": 9, "resetXLength": 2,
//               "duration": 2, "height": 0.8 } }
//
// specialClips are the special's phases in order (desiredDuration: the phase's length, -1 or
// absent for the clip's own). The other parts belong to one hero each: "beam" (Tavrin),
// "smoke" (Tavrin's charge punch, a projectile record), "punches" (the mayor's red and blue
// SECOND_HAND_SMOKE projectiles), "fanSkill" and "twisterSkill" (Crizy's: { "projectile", "count",
// "cooldown" }, summoning CRIZY_FAN_ACCELERATED projectiles), "pupa" (the bee's exploding egg:
// "blast" attack, "activationTime", "blinkingDuration", "blastSize"), "run" (the bee's run
// movement), "longArm" and "fists" with "burstTimes" (TaongG).
struct HeroKitData {
    static constexpr const char* kType = "heroKit";

    struct Clip {
        std::string clipId;
        float desiredDuration = -1.0f;
        const engine::AnimationClip* clip = nullptr;  // linked
    };
    struct Beam {
        bool present = false;
        std::string attackId;
        const AttackHitValues* attack = nullptr;  // linked
        engine::Vector2 growth{1.0f, 0.0f};
        float maxXLength = 20.0f;
        float resetXLength = 5.0f;
        float duration = 5.0f;
        float height = 0.6f;
    };
    struct LongArm {
        bool present = false;
        float speed = 15.0f;
        float maxLength = 4.0f;
        std::string fistAttackId;
        const AttackHitValues* fistAttack = nullptr;  // linked
    };
    struct Fists {
        std::vector<float> angles;  // one fist along each, in degrees
        float speed = 10.0f;
        float maxLength = 3.0f;
        std::string attackId;
        const AttackHitValues* attack = nullptr;  // linked
    };

    // A summoning skill of the kit: `count` copies of a CRIZY_FAN_ACCELERATED projectile.
    struct FanSkill {
        bool present = false;
        std::string projectileId;
        int count = 1;
        float cooldown = 0.0f;
    };
    struct PupaKit {
        bool present = false;
        std::string blastId;
        const AttackHitValues* blast = nullptr;  // linked
        float activationTime = 1.5f;
        float blinkingDuration = 0.5f;
        engine::Vector2 blastSize{2.0f, 1.2f};
    };

    std::string id;
    std::vector<Clip> specialClips;
    std::vector<std::string> punchProjectileIds;  // the mayor's, by punch type: at least two
    FanSkill fanSkill, twisterSkill;
    PupaKit pupa;
    float swapLerpDuration = 0.5f;
    Beam beam;
    LongArm longArm;
    Fists fists;
    std::vector<float> burstTimes;
    std::string smokeProjectileId;  // a SECOND_HAND_SMOKE projectile: Tavrin's charge punch
    std::string runMovementId;
    const ContinuousMovementData* runMovement = nullptr;  // linked

    static const HeroKitData* Find(std::string_view id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

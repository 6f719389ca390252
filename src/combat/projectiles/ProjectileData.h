#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/hits/AttackHitValues.h"
#include "engine/util/Math.h"

class BezeirCurve;

namespace engine {
class DataRegistry;
struct Sprite;
}  // namespace engine

// A projectile or thrown-object template as design data: type "projectile",
// data/combat/projectiles.json, section "projectiles". Every record becomes the template
// "projectile/<id>" (ProjectileTemplates). Common fields: "kind" (THROWN_ITEM, HORIZONTAL,
// VERTICAL, HOMING, ACCELERATED), "sprite" (required), "size" (the collider, [0.3, 0.3]).
// The damaging kinds (the first three) need "attack" (the id of an AttackHitValues record, or an
// inline attack definition, which carries no flairs) and a non-empty "hitTags".
//
//   THROWN_ITEM: throwDistance (1), throwDuration (1, > 0), isObstacleColliding (true), canCollide (true)
//   HORIZONTAL:  speed (10), xForwardOffset (0.3), maxTimeToLive (5, > 0), destroyOnHit (true), isShell (false)
//   VERTICAL:    speed (5, > 0), yLaunchOffset (0.6), maxYVanishingOffset (1), canHitHeight (1), landOffset (0,
//                below canHitHeight), launchOnStart (true), destroyOnHit (true), destroyOnLand (true),
//                isShell (false), "markerSprite" (the marked landing spot, optional); size is the marked area
//   HOMING:      speed (1), rotationSpeed (30)
//   ACCELERATED: startSpeed (1), endSpeed (2), lerpDuration (1, > 0)
//   SECOND_HAND_SMOKE (a smoke punch, damaging): the THROWN_ITEM fields but canCollide, spawnOffset
//                ([0, 0]), randomSpawnOffset (false), spawnMaxOffset (spawnOffset), destroyOnEnd (true)
//   CRIZY_FAN_HOMING: the HOMING fields; CRIZY_FAN_ACCELERATED: the ACCELERATED fields. Both fans need
//                "attack" and "hitTags" and take hitInterval (0.5, > 0), timeToLive (10, > 0),
//                knocksUp (false) and knockUpCurve (a knockUpCurve record; required with knocksUp)
struct ProjectileData {
    static constexpr const char* kType = "projectile";
    enum class Kind {
        THROWN_ITEM = 0,
        HORIZONTAL = 1,
        VERTICAL = 2,
        HOMING = 3,
        ACCELERATED = 4,
        SECOND_HAND_SMOKE = 5,
        CRIZY_FAN_HOMING = 6,
        CRIZY_FAN_ACCELERATED = 7,
    };

    std::string id;
    Kind kind = Kind::HORIZONTAL;
    std::string spriteId;
    const engine::Sprite* sprite = nullptr;  // linked
    std::string markerSpriteId;
    const engine::Sprite* markerSprite = nullptr;  // linked
    engine::Vector2 size{0.3f, 0.3f};
    std::string attackId;  // a record of fighters.json, or empty for an inline one
    std::shared_ptr<AttackHitValues> inlineAttack;
    const AttackHitValues* attack = nullptr;  // linked
    std::vector<std::string> hitTags;

    float throwDistance = 1.0f, throwDuration = 1.0f;
    bool isObstacleColliding = true, canCollide = true;
    float speed = 10.0f, xForwardOffset = 0.3f, maxTimeToLive = 5.0f;
    bool destroyOnHit = true, destroyOnLand = true, isShell = false, launchOnStart = true;
    float yLaunchOffset = 0.6f, maxYVanishingOffset = 1.0f, canHitHeight = 1.0f, landOffset = 0.0f;
    float rotationSpeed = 30.0f;
    float startSpeed = 1.0f, endSpeed = 2.0f, lerpDuration = 1.0f;
    engine::Vector2 spawnOffset, spawnMaxOffset;
    bool randomSpawnOffset = false, destroyOnEnd = true;
    float hitInterval = 0.5f, timeToLive = 10.0f;
    bool knocksUp = false;
    std::string knockUpCurveId;
    const BezeirCurve* knockUpCurve = nullptr;  // linked

    static const ProjectileData* Find(const std::string& id, const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

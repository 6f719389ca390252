#pragma once
#include <string>
#include <vector>

#include "combat/hits/HitBox.h"
#include "combat/projectiles/HomingProjectile.h"
#include "core/rules/BezeirCurve.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

class AttackHitValues;
class Character;

// The puppeteer's fan (and twister): it homes on its target and, every hitInterval, strikes the
// fighters inside it with its caster's blow, knocking them up when told to; it ends after
// timeToLive. Its thrower sets the caster and the target and launches it along its facing.
class CrizyFanHoming : public HomingProjectile {
public:
    engine::Ref<Character> casterCharacter;
    engine::Ref<engine::Transform> target;
    const AttackHitValues* attackHitValues = nullptr;
    float hitInterval = 0.5f;
    float timeToLive = 10.0f;
    std::vector<std::string> collidingTags;                  // of the fighters it can strike
    std::vector<engine::Ref<Character>> collidedCharacters;  // inside it now
    bool knocksUp = false;
    BezeirCurve knockUpCurve;
    float timer = 0.0f;  // life left
    HitBox::HitProperties hitProperties;

    // Faces its flight: mirrored while it flies left.
    void SetScale();
    // The caster's difficulty-scaled blow, worked out once when the fan starts.
    void SetHitProperties();
    // Aims at the target; a target gone leaves the last aim.
    void SetTargetPosition();
    void ReduceTimeToLive();
    void OnEnd();
    // One strike of everything inside.
    void DealDamage();
    void TryAddCharacter(Character* character);
    void TryRemoveCharacter(Character* character);

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    KLONDERS_METHODS(CrizyFanHoming, HomingProjectile, {"DealDamage", &CrizyFanHoming::DealDamage})

protected:
    // The thrower's launch stands: no relaunch to the right at the start.
    void OnStart() override;
};

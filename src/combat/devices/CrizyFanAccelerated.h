#pragma once
#include <string>
#include <vector>

#include "combat/hits/HitBox.h"
#include "combat/projectiles/AcceleratedProjectile.h"
#include "core/rules/BezeirCurve.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

class AttackHitValues;
class Character;

// The playable puppeteer's fan (and twister): it speeds up along its launch and, every
// hitInterval, hits the hit boxes inside it with its caster's current blow; it ends after
// timeToLive. Its thrower sets the caster and launches it.
class CrizyFanAccelerated : public AcceleratedProjectile {
public:
    engine::Ref<Character> casterCharacter;
    const AttackHitValues* hitValues = nullptr;
    float hitInterval = 0.5f;
    float timeToLive = 10.0f;
    std::vector<std::string> collidingTags;             // of the bodies it can hit
    std::vector<engine::Ref<HitBox>> collidedHitboxes;  // inside it now
    bool knocksUp = false;                              // kept with the template; this kind does not knock up
    BezeirCurve knockUpCurve;
    float timer = 0.0f;  // life left

    // Faces its flight: mirrored while it flies left.
    void SetScale();
    void ReduceTimeToLive();
    void OnEnd();
    // One hit of everything inside; nothing while the fan is switched off.
    void DealDamage();
    void TryAddHitbox(HitBox* hitBox);
    void TryRemoveHitbox(HitBox* hitBox);

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    KLONDERS_METHODS(CrizyFanAccelerated, AcceleratedProjectile,
                     {"DealDamage", &CrizyFanAccelerated::DealDamage})

protected:
    // The thrower's launch stands: no relaunch to the right at the start.
    void OnStart() override;

private:
    bool HasTag(const engine::Collider2D* other) const;
};

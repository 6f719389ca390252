/*
 * Works out a projectile's hit, preferring the firer's present damage over the amount stored at
 * firing. The stored amount lets a shot still hurt after its firer is gone.
 */
#include "combat/projectiles/ProjectileDamage.h"

#include "combat/hits/AttackHitValues.h"

void ProjectileDamage::RecordFired(Character* source, const AttackHitValues* hitValues) {
    // An earlier recording is kept when this call has no firer or hit values.
    if (!source || !hitValues) return;
    firedDamage_ = source->GetDamage(hitValues->GetPowerDifficultyScaled(), hitValues->attackType);
    hasFiredDamage_ = true;
}

HitBox::HitProperties ProjectileDamage::HitProperties(Character* source, const AttackHitValues* hitValues,
                                                      engine::Transform* projectile) const {
    HitBox::HitProperties hit;
    hit.Init();
    if (source && hitValues)
        hit.damage = source->GetDamage(hitValues->GetPowerDifficultyScaled(), hitValues->attackType);
    else if (hasFiredDamage_)
        hit.damage = firedDamage_;  // the firer is gone: what it would have dealt when it fired
    hit.sourceCharacter = source;
    hit.sourceTransform = projectile;
    // Needs only the hit values, so the spark outlives the firer too.
    if (hitValues) hit.onHitEffect = hitValues->GetOnHitEffect();
    return hit;
}

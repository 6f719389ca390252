/*
 * Moves a straight shot along x and deals its damage on touch. Start records the firer's damage
 * and sets the lifetime, facing and muzzle offset; physics steps then move the shot, and trigger
 * contacts decide whether it hits and whether it is spent.
 */
#include "combat/projectiles/HorizontalProjectile.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/hits/AttackHitValues.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/util/Log.h"

void HorizontalProjectile::RecordFiredDamage() {
    damage_.RecordFired(sourceCharacter.get(), attackHitValues);
}

HitBox::HitProperties HorizontalProjectile::GetHitProperties() {
    return damage_.HitProperties(sourceCharacter.get(), attackHitValues, transform());
}

void HorizontalProjectile::Start() {
    // Taken first, while the firer is most likely still there, as the fallback for a hit after its
    // death.
    RecordFiredDamage();
    Destroy(gameObject(), maxTimeToLive);
    engine::Transform* t = transform();
    engine::Vector3 scale = t->localScale();
    scale.x = isFlipped ? -1.0f : 1.0f;
    t->SetLocalScale(scale);
    t->SetPosition(t->position() + engine::Vector3(isFlipped ? -xForwardOffset : xForwardOffset, 0.0f, 0.0f));
}

void HorizontalProjectile::FixedUpdate() {
    // At speed 10, a step of 0.02 seconds moves the shot 0.2 units.
    const float step = speed * engine::Time::fixedDeltaTime();
    transform()->SetPosition(transform()->position() + engine::Vector3(isFlipped ? -step : step, 0.0f, 0.0f));
}

void HorizontalProjectile::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // Destruction waits for the frame's end: every target touched in the step that spent the
    // shot is hit, none in a later step.
    if (gameObject()->destroyRequested() && !(spent_ && engine::Time::fixedTime() == spentAt_)) return;
    // An empty hitTags matches nothing, so such a shot passes through everything.
    if (std::find(hitTags.begin(), hitTags.end(), other->gameObject()->tag()) == hitTags.end()) return;
    engine::Log::Info("Trying " + other->name());
    // A shell skips the damage but can still be spent by the touch.
    if (!isShell) {
        HitBox* hitBox = HitBox::OfCollider(other);
        if (!hitBox) return;  // nothing to hurt: fly on
        hitBox->ReceiveDamage(GetHitProperties());
    }
    if (!destroyOnHit) return;
    if (!spent_) {
        spent_ = true;
        spentAt_ = engine::Time::fixedTime();
    }
    Destroy(gameObject());
}

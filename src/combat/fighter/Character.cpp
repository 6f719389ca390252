/*
 * Holds a fighter's stats, facing and hit sparks, and turns an attack's power into damage. Start
 * derives hit points and attack speed from the level and growth curves. The combat state lives in
 * the action: whether a hit may land and whether it crits are asked there, and without an action
 * the fighter can be hit and never crits. Facing is a single flag whose changes go out through an
 * event.
 */
#include "combat/fighter/Character.h"

#include "combat/animation/Paperdoll.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterBoundsController.h"
#include "combat/hits/OnHitEffect.h"
#include "combat/props/Item.h"
#include "combat/vitals/Vital.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "ui/effects/EffectQuality.h"

engine::Component* Character::heldItemComponent() const {
    return item.get();
}

void Character::SetHP() {
    if (!hpVital) return;
    int value = hpStatGrowth.GetLevelValue(level);
    hpVital->Init(value, value);
}

void Character::SetPickedUpItem() {
    // The item now shows on the fighter's paperdoll, so its own object goes away.
    Item* held = item.get();
    // An empty hand leaves the paperdoll's sprites as they were.
    if (!held) return;
    if (Paperdoll* doll = itemPaperdoll.get()) doll->sprites = held->sprites;
    held->gameObject()->SetActive(false);
}

bool Character::CanBeHit(bool /*hitsAirborne*/) {
    CharacterAction* a = action.get();
    if (!a) return true;
    return !(a->downTimer > 0.0f || a->thrownTimer > 0.0f || a->invulnerableTimer > 0.0f || a->isDead);
}

void Character::SetNewPosition(engine::Vector3 newPosition) {
    transform()->SetPosition(newPosition);
}

void Character::ComputeAttackSpeed() {
    // A bonus of 0.3 gives 1.3; a bonus of 2 gives 3, which is held at 2.5. The lower bound also
    // keeps the divisions by attack speed in CharacterAction away from zero.
    computedAspd = engine::Mathf::Clamp(1.0f + testAspdBonus, minAttackSpeed, maxAttackSpeed);
}

int Character::GetBaseAttack() {
    return attackStatGrowth.GetLevelValue(level);
}

void Character::Flip(bool flip) {
    isFlipped = flip;
    // Fires on each call, even when the facing stays the same, so listeners must cope with
    // repeats.
    OnFlipChange.Invoke(flip);
}

void Character::FaceDirection(engine::Vector3 direction) {
    if (direction.x > 0.0f)
        Flip(false);
    else if (direction.x < 0.0f)
        Flip(true);
}

void Character::FaceDestination(engine::Vector3 destination) {
    FaceDirection(destination - transform()->position());
}

bool Character::IsFacingDirection(engine::Vector3 point) const {
    float x = transform()->position().x;
    return isFlipped ? point.x < x : point.x > x;
}

Direction2D Character::GetFacingDirection() const {
    return isFlipped ? Direction2D::LEFT : Direction2D::RIGHT;
}

bool Character::PointIsAtFront(engine::Vector2 contactPoint, engine::Vector2 facingVector,
                               float threshold) const {
    engine::Vector2 toPoint = (contactPoint - engine::Vector2(transform()->position())).normalized();
    // Both vectors have unit length, so the dot product is the cosine of the angle between them: a
    // threshold of 0.5 accepts points less than 60 degrees off the facing.
    return engine::Vector2::Dot(facingVector.normalized(), toPoint) > threshold;
}

Character::Damage Character::GetDamage(int power, AttackType attackType) {
    engine::Log::Info("Getting damage;");
    int base = GetBaseAttack();
    // Single precision on purpose: the worked numbers (150 % of 45 = 67) depend on it.
    float raw = static_cast<float>(power) / 100.0f * static_cast<float>(base);
    int damage = static_cast<int>(raw);
    // The cut to an integer can reach 0: power 1 on base 45 gives 0.45, then 0, raised here to 1.
    // The crit comes afterwards and works on the floored number.
    if (damage <= 1) damage = 1;
    Damage result;
    CharacterAction* a = action.get();
    if (a && a->CanCrit(attackType)) {
        damage = a->ApplyCrit(damage);
        engine::Log::Info("crit?");
        result.isCrit = true;
    }
    result.damage = damage;
    return result;
}

Character::CoinDrop& Character::CoinsDropped() {
    static CoinDrop dropped;
    return dropped;
}

void Character::DropCoins() {
    CoinsDropped().Invoke(dropCount, transform()->position());
}

void Character::SetBounded(bool isBounded) {
    if (auto* bounds = GetComponent<CharacterBoundsController>()) bounds->isBounded = isBounded;
}

void Character::ShowOnHitEffect(const OnHitEffect* onHitEffect) {
    if (EffectQuality::level <= 1 || !onHitEffect) return;
    float x = engine::Random::Range(-0.1f, 0.1f);
    float y = engine::Random::Range(-0.1f, 0.1f);
    engine::Vector3 anchor =
        onHitTransformPosition ? onHitTransformPosition->position() : transform()->position();
    OnHitEffect::Instantiate(onHitEffect, anchor + engine::Vector3(x, y, 0.0f), isFlipped);
}

void Character::Start() {
    // The level must be set first, because SetHP looks up the growth curve with it.
    SetLevel();
    SetHP();
    ComputeAttackSpeed();
}

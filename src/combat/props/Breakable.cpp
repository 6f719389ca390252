/*
 * Counts down the hits on a stage prop and, on the last one, breaks it and drops its item.
 * ReceiveDamage filters by source, lowers hitCounts and picks OnBreak or OnBeingHit before it
 * shows the number and the spark. Breaking ends the prop as a target at once, but the object stays
 * until DestroyObject is called.
 */
#include "combat/props/Breakable.h"

#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/props/Item.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/util/Log.h"
#include "ui/effects/EffectQuality.h"

HitBox::HitResult Breakable::ReceiveDamage(const HitProperties& hitProperties) {
    const Character* source = hitProperties.sourceCharacter.get();
    if (!source || !source->IsKlonder()) return {};
    const int before = hitCounts;
    hitCounts -= 1;
    // The count before the hit decides: 2 becomes 1 and shakes, 1 becomes 0 and breaks. A prop set
    // up with 0 also breaks on its first hit.
    if (before <= 1)
        OnBreak();
    else
        OnBeingHit();
    ShowDamage(1, DamageTextType::NORMAL);
    if (engine::Transform* from = hitProperties.sourceTransform.get()) {
        bool flipped = false;
        // Called just for the flip; the spark's place comes from the virtual GetOnHitPosition,
        // which a subclass may change.
        SideHitPosition(transform()->position(), boxCollider ? boxCollider->size().x : 0.0f, from->position(),
                        &flipped);
        ShowOnHitEffect(hitProperties.onHitEffect, GetOnHitPosition(from), flipped, false);
    }
    HitResult result;
    result.isHit = true;
    result.damage = 1;
    return result;
}

engine::Vector3 Breakable::GetOnHitPosition(engine::Transform* sourceTransform) {
    // Without a source the prop's own position stands in, which makes s 0 and puts the spark at
    // its middle, 0.7 up.
    const engine::Vector3 source = sourceTransform ? sourceTransform->position() : transform()->position();
    return SideHitPosition(transform()->position(), boxCollider ? boxCollider->size().x : 0.0f, source,
                           nullptr);
}

engine::Vector3 Breakable::SideHitPosition(engine::Vector3 position, float width, engine::Vector3 source,
                                           bool* flipped) {
    const float s = source.x < position.x ? 1.0f : source.x > position.x ? -1.0f : 0.0f;
    if (flipped) *flipped = s > 0.0f;
    // A prop at x 5 with width 2, struck from x 3, has s = 1: 5 - 1 + 0.1 puts the spark at x 4.1,
    // just inside the near edge.
    return position - engine::Vector3(s * width / 2.0f, 0.0f, 0.0f) + engine::Vector3(0.1f * s, 0.7f, 0.0f);
}

void Breakable::OnBreak() {
    if (animator) {
        // A shake still queued must not pull the box back out of its break.
        animator->ResetTrigger("hit");
        animator->SetTrigger("break");
    }
    if (EffectQuality::level > 1 && particleSystem) particleSystem->SetActive(true);
    if (boxCollider) boxCollider->SetEnabled(false);
    SetEnabled(false);
    canBeHit = false;
    DropItem();
}

void Breakable::OnBeingHit() {
    engine::Log::Info("Box on hit");
    if (animator) animator->SetTrigger("hit");
}

void Breakable::DropItem() {
    const Item* source = dropItem.get();
    if (!source) return;
    const engine::Vector3 at = transform()->position();
    Item* dropped = Item::Place(source, at, source->transform()->rotation(), BattleState::ActiveSection());
    // Place only makes the copy; this call switches it on, which a copy of a hidden item needs.
    if (dropped) dropped->OnItemDropped(at);
}

void Breakable::DestroyObject() {
    engine::Object::Destroy(gameObject());
}

void Breakable::Awake() {
    HitBox::Awake();
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
    if (!animator) animator = GetComponent<engine::Animator>();
}

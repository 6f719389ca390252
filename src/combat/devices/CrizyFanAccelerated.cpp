/*
 * Damages whatever stays inside a moving trigger. The enter and exit events maintain
 * collidedHitboxes, filtered by the collider's tag, while DealDamage, set repeating by OnStart,
 * strikes that list through the caster's action. Update only counts down the remaining life and
 * destroys the object when it is spent.
 */
#include "combat/devices/CrizyFanAccelerated.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

void CrizyFanAccelerated::OnStart() {
    timer = timeToLive;
    collidedHitboxes.clear();
    // The method is given by name, so this string has to match the entry in KLONDERS_METHODS.
    InvokeRepeating("DealDamage", 0.0f, hitInterval);
    SetScale();
}

void CrizyFanAccelerated::SetScale() {
    // Before its first physics step the body is still: the launch direction tells the flight.
    float vx = rb ? rb->velocity().x : 0.0f;
    if (vx == 0.0f) vx = direction.x;
    transform()->SetLocalScale(vx < 0.0f ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
}

void CrizyFanAccelerated::ReduceTimeToLive() {
    timer -= engine::Time::deltaTime();
    if (timer <= 0.0f) OnEnd();
}

void CrizyFanAccelerated::OnEnd() {
    Destroy(gameObject());
}

void CrizyFanAccelerated::Update() {
    ReduceTimeToLive();
}

bool CrizyFanAccelerated::HasTag(const engine::Collider2D* other) const {
    return other && std::find(collidingTags.begin(), collidingTags.end(), other->gameObject()->tag()) !=
                        collidingTags.end();
}

void CrizyFanAccelerated::TryAddHitbox(HitBox* hitBox) {
    if (!hitBox) return;
    // A box is listed once however many enter events arrive for it, so it is struck once per tick.
    for (const engine::Ref<HitBox>& inside : collidedHitboxes)
        if (inside.get() == hitBox) return;
    collidedHitboxes.emplace_back(hitBox);
}

void CrizyFanAccelerated::TryRemoveHitbox(HitBox* hitBox) {
    // Empty references are swept out on the same pass, so the list does not gather dead entries.
    std::erase_if(collidedHitboxes,
                  [hitBox](const engine::Ref<HitBox>& h) { return !h || h.get() == hitBox; });
}

void CrizyFanAccelerated::OnTriggerEnter2D(engine::Collider2D* other) {
    if (HasTag(other)) TryAddHitbox(HitBox::OfCollider(other));
}

void CrizyFanAccelerated::OnTriggerExit2D(engine::Collider2D* other) {
    if (HasTag(other)) TryRemoveHitbox(HitBox::OfCollider(other));
}

void CrizyFanAccelerated::DealDamage() {
    if (!gameObject()->activeInHierarchy()) return;
    Character* caster = casterCharacter.get();
    CharacterAction* action = caster ? caster->action.get() : nullptr;
    // Without a caster that has an action, the tick does nothing, but the fan lives on until its
    // timer ends.
    if (!action) return;
    if (hitValues) hitValues->SetOnCastFlairs(transform());
    // The strikes run over this separate list, so trigger events that change collidedHitboxes
    // meanwhile cannot upset the iteration.
    std::vector<HitBox*> inside;
    inside.reserve(collidedHitboxes.size());
    for (const engine::Ref<HitBox>& h : collidedHitboxes)
        if (h) inside.push_back(h.get());
    action->HitTargets(inside, hitValues, action->GetHitProperties(hitValues));
}

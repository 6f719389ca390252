/*
 * Throws fists that hit without stopping: CheckHit queries the fist's area and passes each body
 * not yet in previousHits to the owner's action. Starting a throw empties that list, so the next
 * throw can strike the same body again. At full reach the return is delayed, and hits go on during
 * the wait. The controller starts several such arms in one call.
 */
#include "combat/arms/TaongGBurstArm.h"

#include <algorithm>
#include <optional>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/hits/HitBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// --- Burst fists ----------------------------------------------------------------------------------

void TaongGBurstArm::Expand(float angle, float expandSpeed) {
    // previousHits is cleared here too: the base turns the angle into a direction and calls the
    // override below.
    Grapple::Expand(angle, expandSpeed);
}

void TaongGBurstArm::Expand(engine::Vector2 direction, float expandSpeed) {
    Grapple::Expand(direction, expandSpeed);
    previousHits.clear();
}

void TaongGBurstArm::Expand(float expandSpeed) {
    Grapple::Expand(expandSpeed);
    previousHits.clear();
}

void TaongGBurstArm::CheckHit() {
    std::span<HitBox*> found = QueryFist(action.get(), fistHitValues, hitTags, collider2DNonAlloc, slots_);
    CharacterAction* owner = action.get();
    if (!owner) return;
    // The owner's hit for this check, made when a body not struck yet is there (it is the only
    // work of a check that allocates).
    std::optional<HitBox::HitProperties> properties;
    for (HitBox*& h : found) {
        if (!h || std::find(previousHits.begin(), previousHits.end(), h) != previousHits.end()) continue;
        if (!properties) properties = owner->GetHitProperties(fistHitValues);
        // Recorded at once, so a hit box that fills two slots of one query is struck once.
        previousHits.push_back(h);
        owner->HitTargets(std::span<HitBox* const>(&h, 1), fistHitValues, *properties);
    }
}

void TaongGBurstArm::OnMaxLength() {
    Invoke("DelayedOnMax", onMaxDelay);
}

void TaongGBurstArm::DelayedOnMax() {
    Grapple::OnMaxLength();
}

void TaongGBurstController::Burst() {
    for (const engine::Ref<TaongGBurstArm>& arm : arms)
        if (arm) arm->Expand(armSpeed);
}

void TaongGBurstController::Burst(const std::vector<float>& rotations) {
    std::size_t next = 0;
    for (const engine::Ref<TaongGBurstArm>& arm : arms) {
        if (next >= rotations.size()) break;
        // A busy or missing arm uses up no angle: with the first of three arms busy, angles 0 and
        // 90 go to the second and third.
        if (!arm || arm->isActive) continue;
        arm->Expand(rotations[next++], armSpeed);
    }
}

void TaongGBurstController::Disable() {
    for (const engine::Ref<TaongGBurstArm>& arm : arms)
        if (arm) arm->gameObject()->SetActive(false);
}

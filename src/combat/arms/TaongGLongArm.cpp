/*
 * Catches one body and pulls it in. While the arm grows, CheckHit looks for a body; a catch
 * freezes the arm by clearing isActive and starts the delay, after which DelayedOnMax turns the
 * arm back. While it shrinks, CheckHit carries the body at its stored offset from the fist.
 * OnMinLength lets the body go, then runs onEndLongArm.
 */
#include "combat/arms/TaongGLongArm.h"

#include <cmath>

#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/hits/HitBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

// --- Long arm -------------------------------------------------------------------------------------

void TaongGLongArm::Expand(engine::Vector2 direction, float expandSpeed) {
    if (isBossArm) {
        const float x = transform()->position().x;
        const float reach = OwnerFacesLeft() ? x - 10.0f : x + 10.0f;
        // With the arm at x = 3 facing right, reach is 13; if the clamp gives 8, maxLength becomes
        // 5. With no active area or no collider it becomes 10.
        const engine::Vector2 clamped =
            AreaBounds::ClampToBounds({reach, transform()->position().y}, collider2D.get(), true);
        maxLength = std::abs(clamped.x - x);
    }
    Grapple::Expand(direction, expandSpeed);
    dragHitboxes.clear();
}

void TaongGLongArm::CheckHit() {
    if (isExpanding) {
        for (HitBox* h : QueryFist(action.get(), fistHitValues, hitTags, collider2DNonAlloc, slots_)) {
            if (!h || !h->character || !h->character->action) continue;
            Character* caught = h->character.get();
            caught->action->Flinch();
            // Outlasts the wait: a delay of 0.5 s gives 1 s, and the drag then renews the timer
            // each frame.
            caught->action->SetFlinchTimer(onMaxDelay + 0.5f);
            dragHitboxes.push_back({caught->transform()->position() - hookTransform->position(), h});
            isActive = false;
            OnMaxLength();
            return;
        }
        return;
    }
    for (const DragHitbox& d : dragHitboxes) {
        Character* c = d.hitBox ? d.hitBox->character.get() : nullptr;
        if (!c) continue;
        if (c->movement) c->movement->SetAirborneTimer(1.0f);
        if (c->action) c->action->SetFlinchTimer(1.0f);
        c->SetNewPosition(hookTransform->position() + d.offset);
    }
}

void TaongGLongArm::OnMaxLength() {
    // A catch during the wait at full reach comes here a second time; dropping the first timer
    // makes the delay start over.
    CancelInvoke("DelayedOnMax");
    Invoke("DelayedOnMax", onMaxDelay);
}

void TaongGLongArm::DelayedOnMax() {
    isActive = true;
    Grapple::OnMaxLength();
}

void TaongGLongArm::OnMinLength() {
    // The base clears isActive, so Update skips this frame's CheckHit, which would set the timers
    // below back to 1.
    Grapple::OnMinLength();
    for (const DragHitbox& d : dragHitboxes) {
        Character* c = d.hitBox ? d.hitBox->character.get() : nullptr;
        if (!c) continue;
        if (c->movement) c->movement->SetAirborneTimer(0.0f);
        if (c->action) c->action->SetFlinchTimer(0.5f);
    }
    if (onEndLongArm) onEndLongArm();
}

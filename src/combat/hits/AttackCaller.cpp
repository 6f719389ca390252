/*
 * Runs one attack query from this object's position on behalf of characterAction's fighter, then
 * lets that action apply the hits. The query fills the owner's reusable buffers, and HitTargets
 * reads its targets from them.
 */
#include "combat/hits/AttackCaller.h"

#include "combat/feedback/CameraShakeController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "engine/core/Transform.h"

void AttackCaller::CallAttack() {
    CharacterAction* owner = characterAction.get();
    if (!hitValues || !owner) return;
    Character* fighter = owner->character();
    bool flipped = fighter && fighter->isFlipped;
    engine::Vector3 origin = hitValues->GetWorldOrigin(transform()->position(), flipped);
    // With hitsSelf set no fighter is passed on, so the query has no owner to leave out.
    HitBox::HitOption options(hitValues, engine::Vector2::zero(), origin, hitsSelf ? nullptr : fighter, false,
                              false);
    // The buffers must exist before the query writes into them; later attacks reuse them.
    if (!owner->HasNonAllocProperties()) owner->InitializeNonAllocProperties();
    HitBox::GetHitBoxesNonAlloc(owner->collider2DNonAlloc, owner->hitBoxesNonAlloc, options, hitTags);
    owner->HitTargets(owner->hitBoxesNonAlloc, hitValues, owner->GetHitProperties(hitValues));
}

void AttackCaller::ShakeCamera() {
    CameraShakeController::TryShake();
}

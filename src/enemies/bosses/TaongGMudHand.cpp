/*
 * Times one blow and the removal of a raised hand, both counted from Start. With the defaults it
 * strikes at 0.3 s and is gone at 0.8 s; strikeDelay must stay below lifetime for the blow to
 * land.
 */
#include "enemies/bosses/TaongGMudHand.h"

#include "combat/fighter/CharacterAction.h"
#include "combat/hits/HitBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void TaongGMudHand::Start() {
    Invoke("Strike", strikeDelay);
    Invoke("Crumble", lifetime);
}

void TaongGMudHand::Strike() {
    if (!caster || !hitValues) return;
    const std::vector<HitBox*> found = HitBox::GetHitBoxes(
        hitValues, engine::Vector2::zero(), transform()->position(), caster->character(), true, false);
    // Narrows the boxes found to owners with a listed tag.
    const std::vector<HitBox*> struck = HitBox::GetHitBoxesWithParentTags(hitTags, found, nullptr);
    if (struck.empty()) return;
    caster->HitTargets(struck, hitValues, caster->GetHitProperties(hitValues));
}

void TaongGMudHand::Crumble() {
    engine::GameObject::Destroy(gameObject());
}

/*
 * Runs a heavy enemy whose swings strike players and enemies alike and launch those they hit.
 * Update refills the specials and counts down the sturdy phase, during which FaceTransform refuses
 * to turn. A special is running while its EndSpecial call is pending; a flinch, a knock-up or an
 * accepted down cancels it.
 */
#include "enemies/kinds/TankyAction.h"

#include <vector>

#include "combat/fighter/Character.h"
#include "combat/hits/AttackHitValues.h"
#include "enemies/bosses/JesterbeeEnemyAction.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
const std::vector<std::string> kBothSides{"Player", "Enemy"};
}

void TankyAction::Update() {
    ImportantUpdate();
    // Charges refill together and only from empty: with 1 of 3 left, the timer does not move.
    if (specialAttackCount <= 0) {
        specialAttackRegenTimer -= engine::Time::deltaTime();
        if (specialAttackRegenTimer <= 0.0f) {
            specialAttackCount = maxSpecialAttackCount;
            OnSpecialAttackCountGenerated();
        }
    }
    // The outer test makes the armour go once, in the frame that uses up the time: 0.01 left less
    // a frame of 0.016. A duration that starts at 0 removes nothing.
    if (sturdyDuration > 0.0f) {
        sturdyDuration -= engine::Time::deltaTime();
        if (sturdyDuration <= 0.0f) RemoveFragmentArmor();
    }
}

void TankyAction::FaceTransform(engine::Transform* target) {
    if (sturdyDuration > 0.0f) return;
    EnemyAction::FaceTransform(target);
}

bool TankyAction::CanBeGrabbed() {
    return sturdyLevel == 0;
}

void TankyAction::DoAttack(const AttackHitValues* attackHitValues) {
    Character* self = character();
    if (!self || !attackHitValues) return;
    attackHitValues->SetOnCastFlairs(transform());
    std::vector<HitBox*> found =
        HitBox::GetHitBoxes(attackHitValues, engine::Vector2::zero(), self, false, true, false);
    // Its own hit box must be left out, since the tag list includes enemies and the swing could
    // strike its owner.
    const std::vector<HitBox*> exclude{self->hitBox.get()};
    std::vector<HitBox*> targets = HitBox::GetHitBoxesWithParentTags(kBothSides, found, &exclude);
    HitTargets(targets, attackHitValues, GetHitProperties(attackHitValues));
}

HitBox::HitResult TankyAction::TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                                      const HitBox::HitProperties& hitProperties) {
    if (!hitBox) return {};
    Character* target = hitBox->character.get();
    // The boss is ruled out before the base call, so it takes neither the hit nor the launch.
    if (target && dynamic_cast<JesterbeeEnemyAction*>(target->action.get())) return {};
    HitBox::HitResult result = EnemyAction::TryHit(hitBox, attackHitValues, hitProperties);
    // A shield's block also counts as a landed hit and gets this far; the bearer's own KnockUp
    // then refuses while it has health.
    if (result.isHit && target && target->action) target->action->KnockUp(knockUpCurve);
    return result;
}

void TankyAction::StartSpecial() {
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", specialAttackAnimation.GetModifiedLength(0, 2));
    attackTimer = specialAttackAnimation.GetModifiedLength();
    SetSuperArmor(1, 2, false);
    EnemyAction::StartSpecial();
}

// Does nothing without a pending special, so callers need no test of their own.
void TankyAction::CancelPendingSpecial() {
    if (!IsInvoking("EndSpecial")) return;
    CancelInvoke("EndSpecial");
    CancelSpecial();
}

void TankyAction::OnFlinch() {
    CancelPendingSpecial();
    EnemyAction::OnFlinch();
}

void TankyAction::OnKnockUp() {
    CancelPendingSpecial();
    EnemyAction::OnKnockUp();
}

void TankyAction::Down(bool isAbsolute) {
    // At sturdyLevel 2 or more only an absolute down gets through; a refused one leaves the
    // special running.
    if (sturdyLevel >= 2 && !isAbsolute) return;
    CancelPendingSpecial();
    EnemyAction::Down(isAbsolute);
}

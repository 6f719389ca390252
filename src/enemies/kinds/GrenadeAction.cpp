/*
 * Arms an enemy with one grenade at a time and turns its special into a throw. A grenade is made
 * at start and again when a special charge is generated; StartSpecial plays the wind-up and
 * schedules ThrowItem for its end. Throwing and dropping both empty the hand, light the fuse and
 * spend a charge. DropItem serves both, with throwing_ telling it whether the base throw is
 * running.
 */
#include "enemies/kinds/GrenadeAction.h"

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/hits/AttackHitValues.h"
#include "enemies/kinds/Grenade.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

Grenade* GrenadeAction::heldGrenade() const {
    const Character* c = character();
    // Null also when the held item is of another kind.
    return c ? dynamic_cast<Grenade*>(c->item.get()) : nullptr;
}

void GrenadeAction::AddStart() {
    TryCreateGrenade();
    EnemyAction::AddStart();
}

void GrenadeAction::TryCreateGrenade() {
    Character* self = character();
    if (!self || self->hasItem() || isDead || !grenadeTemplate) return;
    engine::GameObject* made = engine::Object::Instantiate(grenadeTemplate, transform()->position(),
                                                           engine::Quaternion::identity(), transform());
    auto* grenade = made ? made->GetComponent<Grenade>() : nullptr;
    if (!grenade) {
        engine::Log::Warning("GrenadeAction: " + name() + " has no grenade template \"" +
                             grenadeTemplate.name + "\"");
        // An instance without the Grenade component would stay parented to the enemy, so it is
        // removed.
        if (made) engine::Object::Destroy(made);
        return;
    }
    // The blast takes its damage from the thrower and hurts nobody without one, so this must be
    // set before the fuse runs out.
    grenade->throwerCharacter = self;
    self->item = grenade;
    self->SetPickedUpItem();
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->pickUpClip) : 0.0f;
    if (animationController) {
        animationController->TriggerPickUp();
        animationController->SetHasItem(true);
    }
}

// --- Throw --------------------------------------------------------------------------------------

void GrenadeAction::StartSpecial() {
    StartChargeItem();
    // A throw still pending would otherwise come in the middle of this wind-up.
    CancelInvoke("ThrowItem");
    Invoke("ThrowItem", engine::AnimationClip::LengthOf(itemChargeClip));
}

void GrenadeAction::StartChargeItem() {
    attackTimer = engine::AnimationClip::LengthOf(itemChargeClip);
    if (animationController) animationController->StartCharge();
}

void GrenadeAction::EndCharge() {
    isCharging = false;
    isChargeReady = false;
    if (animationController) animationController->EndCharge();
}

void GrenadeAction::ThrowItem() {
    Grenade* grenade = heldGrenade();
    if (!grenade) return;
    EndCharge();
    ReduceSpecialAttackCount();
    // Kept because the throw empties the hand, and the fuse is lit only afterwards.
    engine::Ref<Grenade> thrown = grenade;
    // Makes DropItem take its short path: EndCharge, the fuse and the spent charge are handled
    // here, and the full path would do them twice.
    throwing_ = true;
    CharacterAction::ThrowItem();
    throwing_ = false;
    if (Character* self = character(); self && self->item.get() == thrown.get()) self->item = nullptr;
    if (animationController) animationController->SetHasItem(false);
    ActivateBomb(thrown.get());
}

void GrenadeAction::ActivateBomb(Grenade* grenade) {
    if (grenade) grenade->Activate();
}

void GrenadeAction::DropItem() {
    CancelInvoke("ThrowItem");  // a drop ends the wind-up: the throw does not follow
    Character* self = character();
    Grenade* grenade = heldGrenade();
    if (!self || !grenade) return;
    if (throwing_) {
        // The base throw empties the hand before it throws.
        self->item = nullptr;
        grenade->gameObject()->SetActive(true);
        grenade->transform()->SetParent(BattleState::ActiveSection(), true);
        return;
    }
    EndCharge();
    const engine::Vector3 at =
        dropItemHitValues ? dropItemHitValues->GetWorldOrigin(transform()->position(), self->isFlipped)
                          : transform()->position();
    self->item = nullptr;
    grenade->transform()->SetParent(BattleState::ActiveSection(), true);
    grenade->OnItemDropped(at);
    if (animationController) animationController->SetHasItem(false);
    ActivateBomb(grenade);
    // A forced drop costs the same charge as a throw.
    ReduceSpecialAttackCount();
}

void GrenadeAction::OnBeingGrabbed(Character* grabber) {
    // Dropping first also cancels the pending throw, so none fires out of the grab.
    if (heldGrenade()) DropItem();
    EnemyAction::OnBeingGrabbed(grabber);
}

// --- Decisions and refill -----------------------------------------------------------------------

bool GrenadeAction::CanAttack() {
    const Character* self = character();
    return EnemyAction::CanAttack() && !(self && self->hasItem());
}

bool GrenadeAction::CanUseSpecialAttack() {
    return EnemyAction::CanUseSpecialAttack() && heldGrenade() != nullptr;
}

void GrenadeAction::OnSpecialAttackCountGenerated() {
    // Set, not added, so charges do not pile up; an enemy still holding an item gets no second
    // grenade.
    specialAttackCount = 1;
    TryCreateGrenade();
}

#pragma once
#include "enemies/EnemyAction.h"
#include "engine/core/Templates.h"

class Grenade;

// The grenadier: holds a grenade, winds up and throws it as its special (one charge a grenade);
// a hit or a grab in the wind-up drops it at its feet, armed, and the throw does not follow. Its
// charges come back as one, with a new grenade; empty-handed it melees.
class GrenadeAction : public EnemyAction {
public:
    const engine::AnimationClip* itemChargeClip = nullptr;  // the throw's wind-up
    engine::Template grenadeTemplate;
    const AttackHitValues* dropItemHitValues = nullptr;  // where a dropped grenade lands

    Grenade* heldGrenade() const;
    // A new grenade in hand when the hand is empty, the grenadier alive and a template set.
    void TryCreateGrenade();
    void ActivateBomb(Grenade* grenade);

    void AddStart() override;
    void StartSpecial() override;
    void StartChargeItem() override;
    void EndCharge() override;
    // Nothing without a held grenade: a drop or a grab before it has spent this one.
    void ThrowItem() override;
    void DropItem() override;
    void OnBeingGrabbed(Character* grabber) override;
    bool CanAttack() override;
    bool CanUseSpecialAttack() override;
    void OnSpecialAttackCountGenerated() override;

    KLONDERS_METHODS(GrenadeAction, EnemyAction, {"ThrowItem", &GrenadeAction::ThrowItem})

private:
    bool throwing_ = false;  // the base throw empties the hand through DropItem
};

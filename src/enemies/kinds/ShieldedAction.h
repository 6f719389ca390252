#pragma once
#include "combat/hits/HitBox.h"
#include "enemies/EnemyAction.h"
#include "engine/core/Ref.h"

class AnimationController;

// The shield bearer: its held shield (an Item) blocks frontal hits as landed hits of no damage and
// breaks after shieldStrength blocks; it can lock behind the shield for shieldLockDuration, which
// backAttacksToFlip hits from behind end. Two bodies, one shown at a time: with and without the
// shield.
class ShieldedAction : public EnemyAction {
public:
    int shieldStrength = 5;  // blocks left
    engine::Ref<engine::GameObject> characterWithShield;
    engine::Ref<engine::GameObject> characterNoShield;
    const OnHitEffect* blockEffect = nullptr;
    MultiAnimationClipModifier mChargeClip;  // the lock's raise clips
    int backAttacksToFlip = 2;
    float shieldLockDuration = 5.0f;
    int receivedBackAttacks = 0;

    bool hasShield() const;
    bool isLocked() const { return isCharging; }
    AnimationController* activeAnimationController() const;

    // Shows the body that matches the shield and points the action, movement and knock-up at its
    // facade.
    void SetActiveCharacter();
    // A frontal hit the shield took (from the shield's hit box).
    void OnShieldBeingHit(engine::Transform* sourceTransform, const OnHitEffect* onHitEffect);
    void StartShieldLock();
    void EndShieldLock();

    void AddStart() override;
    void Attack() override;
    void StartSpecial() override;
    void StartChargeItem() override;
    void DropItem() override;
    void Flinch() override;
    void OnFlinch() override;
    void KnockUp(const BezeirCurve& knockUpCurve) override;
    void OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) override;
    bool CanUseSpecialAttack() override;

    KLONDERS_METHODS(ShieldedAction, EnemyAction, {"EndShieldLock", &ShieldedAction::EndShieldLock})
};

// The bearer's hit box: a hit from in front while the shield is up and the bearer on the ground
// goes to the shield; every other hit is direct.
class ShieldedHitBox : public HitBox {
public:
    engine::Ref<ShieldedAction> shieldedAction;

    HitResult ReceiveDamage(const HitProperties& hitProperties) override;
};

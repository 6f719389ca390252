#pragma once
#include <memory>
#include <vector>

#include "combat/animation/AnimationController.h"
#include "combat/animation/ModifiedClip.h"
#include "combat/animation/MultiAnimationClipModifier.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHpVital.h"
#include "enemies/EnemyMovement.h"
#include "enemies/bosses/BossEnemyAction.h"
#include "engine/core/Ref.h"

class ClipVolumeData;
class CoolingDownSkill;
struct GameFlairValuesContainer;
class SpecificTimeout;
class SummonSkill;

class GenBantayEnemyAnimationController;

// The dog general. In its normal form it barks (mines at the end), dashes in runs (one dash a
// stack of doubleDash), carrying whoever it catches until the dash stalls, and otherwise punches.
// At a third of its HP it holds (no damage below, no hits at all) until it turns into its rage
// form: no flinch, no knock-up, its own dashes and blows. When the rage's HP runs out it plays a
// closing special, turns back, and only then dies. A flinch or knock-up never cuts the turn into
// rage: it ends by its own call.
class GenBantayEnemyAction : public BossEnemyAction {
public:
    static constexpr float kRageHpFraction = 0.33333334f;

    bool isOnBurst = false;  // the rage form is active
    const AttackHitValues* dashHitValues = nullptr;
    engine::Ref<GenBantayEnemyAnimationController> normalAnimationController;
    engine::Ref<GenBantayEnemyAnimationController> rageAnimationController;
    // The turn into rage is the special animation of the base; this is the closing special.
    MultiAnimationClipModifier mClipSpecialAttackRage;
    engine::Ref<CoolingDownSkill> bark;
    const ClipVolumeData* dashAudio = nullptr;
    engine::Ref<CoolingDownSkill> doubleDash;
    ContinuousMovementData dashAttackContinuousMovement;
    engine::Ref<CoolingDownSkill> trippleDash;
    ContinuousMovementData dashAttackRageContinuousMovement;
    engine::Ref<CoolingDownSkill> rageMode;
    engine::Ref<SummonSkill> barkMinesSummon, barkMinesSummon2, dashMinesSummon, dashMinesSummon2;
    std::vector<const GameFlairValuesContainer*> onChargeWallHitEffects;
    std::vector<ModifiedClip> rageAttacks;  // the rage form's two blows
    std::vector<engine::Ref<HitBox>> grabbedHitboxes;
    engine::Ref<CoolingDownSkill> activeDash;
    float dashAttackRotation = 0.0f;
    std::shared_ptr<SpecificTimeout> chargeTimeout;
    bool chargeHasHit = false;
    HitBox::HitProperties chargeHitProperties;

    GenBantayEnemyAction();

    bool IsKnockedUpByHazards() const override { return false; }
    DefeatEvents GetDefeatEvents() const override;

    // The rage can still be used now (its difficulty, its lock) and the rage form is not on.
    bool RageAhead();
    // HP / total; 0 for an empty meter.
    float HpFraction() const;
    bool RageFormOn() const;

    // --- Overrides, in slot order -------------------------------------------------------------
    void AddStart() override;
    void Attack() override;
    void DashAttack() override;
    void ChargeAttack() override;
    void EndCharge() override;
    void StartSpecial() override;
    void EndSpecial() override;
    void OnFlinch() override;
    void KnockUp(const BezeirCurve& knockUpCurve) override;
    void OnKnockUp() override;
    void OnDeath() override;
    void OnHit(HitBox* hitBox, const AttackHitValues* attackHitValues, int damage) override;
    void OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) override;
    void SetAttackCounter(int newCounter) override;
    bool CanUseSpecialAttack() override;
    bool IsInSpecialAttackRange(Character* target) override;
    bool IsInAttackRange(Character* target) override;
    void CheckSuperArmor(const OnHitEffect* onHitEffect) override;
    void TryGrabPlayer() override;

    // --- Its own ------------------------------------------------------------------------------
    void StartDashAttack();
    void Bark();
    void CancelDash();
    // Drops an aimed dash and ends a running one, letting go of whoever it carries.
    void StopDash();
    void CarryGrabbed();
    void TryAddToGrabbed(HitBox* hitBox);
    void HitGrabbed(const AttackHitValues* attackHitValues);
    void EnableGrabbed();  // lets go of everyone held and forgets them
    void OnBump();
    void OnDashEnd();
    void ActivateWallEffects();
    void OnBarkEnd();
    void ChangeCharacter(bool isRageMode);
    void StartSpecialRage();
    void ResetEndSpecialRage();
    void EndSpecialRage();
    void SetChargeHitProperties();

    void Update() override;

    KLONDERS_METHODS(GenBantayEnemyAction, BossEnemyAction, {"DashAttack", &GenBantayEnemyAction::DashAttack},
                     {"EndSpecialRage", &GenBantayEnemyAction::EndSpecialRage})

private:
    void DashWith(CoolingDownSkill* skill);
    void EndRun();
    static void TryActivate(SummonSkill* skill);
    bool closingDeathPending_ = false;  // the closing special plays; nothing else starts
};

// The animation facade of one of the dog's two forms; its clips' events drive the form change,
// the bark's mines and the dash's catch.
class GenBantayEnemyAnimationController : public AnimationController {
public:
    GenBantayEnemyAction* bantay() const;

    void ToRageMode();
    void ToNormalMode();
    void OnBarkEnd();
    void GrabPlayer();
    void Dashing() {}
    // The rage form shows its armour without a number.
    void OnArmorChange(int level, int count) override;

    KLONDERS_METHODS(GenBantayEnemyAnimationController, AnimationController,
                     {"ToRageMode", &GenBantayEnemyAnimationController::ToRageMode},
                     {"ToNormalMode", &GenBantayEnemyAnimationController::ToNormalMode},
                     {"OnBarkEnd", &GenBantayEnemyAnimationController::OnBarkEnd},
                     {"GrabPlayer", &GenBantayEnemyAnimationController::GrabPlayer},
                     {"Dashing", &GenBantayEnemyAnimationController::Dashing})
};

// A dash that makes under minChargeMovement of progress for longer than maxChargeUnmovedTime is
// stopped, whether by a wall or a body.
class GenBantayEnemyMovement : public EnemyMovement {
public:
    float minChargeMovement = 0.5f;
    float maxChargeUnmovedTime = 0.3f;
    TrackedPosition previousTrackedPosition;

    void ResetTracking();
    void CheckBlockedDashing();
    void ImportantFixedUpdate() override;
};

// Not hittable while it holds at a third of its HP waiting for the rage.
class GenBantayCharacter : public Enemy {
public:
    bool CanBeHit(bool hitsAirborne) override;
};

// Never below a third of the total before the rage.
class GenBantayHpVital : public EnemyHpVital {
public:
    void Consume(int count) override;
};

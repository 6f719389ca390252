#pragma once
#include <vector>

#include "combat/animation/MultiAnimationClipModifier.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "player/PlayerAction.h"

namespace engine {
class AnimationClip;
}
class GenBantayAnimationController;
struct GameFlairValuesContainer;

// The dog general. His charge catches enemies in front of him, carries them along and slams them
// at its end (the charge clip's TryGrabEnemy and Bump events). His burst turns him into the rage
// body for rageModeDuration: armour that never breaks, a two-step combo of its own, life steal
// and a floor of 1 HP; a closing special then brings the normal body back, and only then can he
// die.
//
// Carried enemies are frozen (their decision loop has no control); every way the carry can end
// hands control back to the living ones, so nobody is left standing frozen.
class GenBantayAction : public PlayerAction {
public:
    bool isOnBurst = false;  // the rage timer runs
    engine::Ref<GenBantayAnimationController> normalAnimationController;
    engine::Ref<GenBantayAnimationController> rageAnimationController;
    MultiAnimationClipModifier mClipSpecialAttack;              // the burst, in normal form
    MultiAnimationClipModifier mClipSpecialAttackRage;          // the closing special, in rage form
    std::vector<const engine::AnimationClip*> rageAttackClips;  // the rage combo's two steps
    engine::Template lifeStealVFX;                              // may be empty
    std::vector<const GameFlairValuesContainer*> onChargeWallHitEffects;
    float rageModeDuration = 10.0f;
    float rageModeTimer = 0.0f;
    float maxLifeRegenPerBurst = 50.0f;  // percent of maximum HP one rage may heal
    float lifeStealPercent = 10.0f;      // percent of the damage dealt
    int currenBurstLifeRegen = 0;        // healed in this rage so far
    std::vector<engine::Ref<HitBox>> grabbedHitboxes;

    // The rage body is the one switched on (from ToRageMode to ToNormalMode).
    bool IsRageBodyOn() const;

    // --- Overrides, in slot order -------------------------------------------------------------
    void EndCharge() override;
    void StartSpecial() override;
    void OnFlinch() override;
    void KnockUp(const BezeirCurve& knockUpCurve) override;
    void OnKnockUp() override;
    void OnDeath() override;
    void OnHit(HitBox* hitBox, const AttackHitValues* attackHitValues, int damage) override;
    void OnHasHitEffect(int hitCount, int totalDamageDealt, const HitBox::KillResult& killResult,
                        const AttackHitValues* attackHitValues) override;
    void OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) override;
    void SetAttackCounter(int newCounter) override;
    bool CanJump() override;
    bool CanJumpAttack() override;
    bool CanDodgeRoll() override;
    bool CanCharge() override;
    void ContinueAttack() override;
    void CheckSuperArmor(const OnHitEffect* onHitEffect) override;
    // The carry ends with these too.
    void Victory() override;
    void SwapOut(Player* swapInPlayer) override;

    // --- Rage ---------------------------------------------------------------------------------
    // The two bodies swap: the rage one with armour, its timer and a new life-steal budget, or
    // the normal one again, when a hero left at 0 HP dies at last.
    void ChangeCharacter(bool isRageMode);
    void ToRageMode() { ChangeCharacter(true); }
    // The closing special's event, or its fallback when a flinch cut the special before it.
    void ToNormalMode() { ChangeCharacter(false); }
    void StartRageTimer() { rageModeTimer = rageModeDuration; }
    // The end of the rage timer: the closing special, the armour off.
    void OnRageTimerEnd();
    void StartSpecialRage();
    void ResetEndSpecialRage();
    void EndSpecialRage();
    // HP healed by a rage hit that dealt `damage`, within what is left of this rage's budget.
    int LifeStealFor(int damage) const;

    // --- Carrying -----------------------------------------------------------------------------
    // The charge clip's event: enemies in the charge's box are caught.
    void TryGrabEnemy();
    // Refused for one carried already, a box without a fighter, or fragment armour above level 1
    // with fragments left; a caught enemy is idled and loses control.
    bool TryAddToGrabbed(HitBox* hitBox);
    // Each frame: every carried fighter one unit in front of him.
    void CarryGrabbed();
    // The charge clip's event: the carried are slammed, let go, and the wall flairs play.
    void OnBump();
    void HitGrabbed(const AttackHitValues* attackHitValues);
    // Control back to every carried enemy still alive; the dead stay without.
    void EnableGrabbed();
    void ReleaseGrab();
    void ActivateWallEffects();

    void Update() override;

    KLONDERS_METHODS(GenBantayAction, PlayerAction, {"EndSpecialRage", &GenBantayAction::EndSpecialRage},
                     {"ToNormalMode", &GenBantayAction::ToNormalMode},
                     {"StartRageTimer", &GenBantayAction::StartRageTimer},
                     {"OnRageTimerEnd", &GenBantayAction::OnRageTimerEnd})

private:
    GenBantayAnimationController* RageBodyController() const;
    void SetBody(bool rage);
};

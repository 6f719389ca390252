#pragma once
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "combat/fighter/CharacterAction.h"
#include "core/rules/BezeirCurve.h"
#include "engine/core/Event.h"
#include "player/UnlockablePlayerMoves.h"

class AttackHitValues;
class AutoAimController;
class ChargeController;
class Player;
class SkillData;
class StaminaNotifier;
struct GameFlairValuesContainer;

// The player's klonder's combat state: its unlocked moves, the auto-aimed basic combo, the dash,
// jump, charge and burst attacks, pet damage bonuses and crits on outgoing hits, knock-up choice,
// hit reports to the combo, burst and quest meters, the reactions to being hit, death with the
// automatic swap two seconds later, and the swap hooks.
class PlayerAction : public CharacterAction {
public:
    using ActionEventHandler = engine::Event<>;

    // Replaced by the roster's list when the stage's klonders are created.
    UnlockablePlayerMoves unlockableMoves;
    const SkillData* chargeSkill = nullptr;
    const SkillData* jumpAttackSkill = nullptr;
    std::vector<const AttackHitValues*> normalAttackHitValues;  // one per combo step
    const AttackHitValues* grabHitValue = nullptr;
    const AttackHitValues* pickUpItemHitValues = nullptr;
    const AttackHitValues* dropItemHitValues = nullptr;
    BezeirCurve knockUpInitialCurve;
    BezeirCurve knockUpSustainCurve;
    BezeirCurve knockUpFinisherCurve;
    BezeirCurve knockUpDefault;  // flown when knocked up or killed
    engine::Ref<ChargeController> chargeController;
    engine::Ref<StaminaNotifier> staminaNotifier;
    const GameFlairValuesContainer* critFlair = nullptr;
    engine::Ref<AutoAimController> autoAimController;  // the one on the same object, found at start
    float knockBackDistance = 0.1f;
    float _petNormalDmgUp = 0.0f;
    float _petChargeDmgUp = 0.0f;
    float _petJumpDmgUp = 0.0f;
    float _petBurstDmgUp = 0.0f;
    int _petDmgUp = 0;
    int _petHpOnNormalHit = 0;
    int _petHpOnChargeHit = 0;
    int _petHpOnJumpHit = 0;
    int _petHpOnBurstHit = 0;
    int _manaOnBeingHit = 0;
    UncopiedEvent<> OnBasicAttackHandler;
    UncopiedEvent<> OnChargeAttackHandler;
    UncopiedEvent<> OnDashAttackHandler;
    UncopiedEvent<> OnJumpAttackHandler;

    Player* player() const;

    // --- Overrides of CharacterAction ---------------------------------------------------------
    // The combo length and the move unlocks, the auto-aim, the pets' bonuses, then the base.
    void AddStart() override;
    // Aims first; a running auto-walk holds the attack (CANCEL_ATTACK).
    void Attack() override;
    void GrabAttack() override;
    void ItemAttack() override;
    void DashAttack() override;
    void PickUp() override;
    // The held item lands in front of the klonder, under the section in play.
    void DropItem() override;
    // Fragment armour level 1 for 2 hits while charging; the bar restarts.
    void StartCharge() override;
    // Armoured for the attack's length when the charge skill grants it.
    void ChargeAttack() override;
    void StartChargeItem() override;
    // Every end of a charge, so every attack start, clears the fragment armour.
    void EndCharge() override;
    void Block() override;
    void OnBlock(engine::Transform* source) override;
    void EndBlock() override;
    void JumpAttack() override;
    void Grab(HitBox* hitbox) override;
    void GrabThrow() override;
    void StartSpecial() override;
    void EndSpecial() override;
    void Flinch() override;
    void Down(bool isAbsolute) override;
    void GetUp() override;
    // Once per life: a second zero of the HP vital finds the fighter dead and does nothing.
    void OnDeath() override;
    void UpdateDownTimer() override;
    // The crit is rolled before the area query, hit or miss; the hit is built only when the query
    // found a hit box.
    void DoAttack(const AttackHitValues* attackHitValues) override;
    HitBox::HitProperties GetHitProperties(const AttackHitValues* hitValues) override;
    HitBox::HitResult TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                             const HitBox::HitProperties& hitProperties) override;
    void OnHit(HitBox* hitBox, const AttackHitValues* attackHitValues, int damage) override;
    void OnHasHitEffect(int hitCount, int totalDamageDealt, const HitBox::KillResult& killResult,
                        const AttackHitValues* attackHitValues) override;
    void OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) override;
    int ApplyCrit(int damage) override;
    bool CanCrit(AttackType attackType) override;

    // --- Own virtual operations ---------------------------------------------------------------
    virtual bool CanJump() { return true; }
    virtual bool CanJumpAttack() { return true; }
    virtual bool CanDash() { return true; }
    virtual bool CanDodgeRoll() { return true; }
    virtual bool CanAttack() { return true; }
    virtual bool CanCharge() { return true; }
    virtual void ContinueAttack();
    virtual void DoLastAttack();
    virtual void CancelChargeEffect() {}
    // The first item in reach of pickUpItemHitValues becomes the held one (under this object);
    // false with none in reach or one held already.
    virtual bool TryPickUp();
    virtual void Victory();
    virtual void DoGrabAttack();
    virtual void SwapIn(Player* swapOutPlayer);
    void OnSwapInEnd() override;
    virtual void SwapOut(Player* swapInPlayer);
    void OnSwapOutEnd() override;

    // --- Non-virtual --------------------------------------------------------------------------
    void OnBasicAttack() { OnBasicAttackHandler.Invoke(); }
    // 5 steps with ATTACK_5TH unlocked, else 4 with ATTACK_4TH, else 3.
    void SetMaxAttackCounter();
    void LoadMovesData() { unlockableMoves.LoadData(); }
    void GetPetBonusStats();
    void RegisterSpecialAttackEvent();
    void RegisterDashAttackEvent();
    void RegisterJumpAttackEvent();
    void RegisterChargeAttackEvent();
    // A small step forward along the facing (animation events).
    void DoMoveForward();
    // The pets' percent of the raw damage for the hit's kind (truncated) plus their flat bonus.
    int GetPetDamageEffect(const AttackHitValues* hitValues, int rawDamage) const;
    int GetPetNormalDamageUp(int rawDamage) const;
    int GetPetChargeDamageUp(int rawDamage) const;
    int GetPetJumpDamageUp(int rawDamage) const;
    int GetPetBurstDamageUp(int rawDamage) const;
    bool DetermineKnockUp(Character* target, const AttackHitValues* attackHitValues);
    // A basic hit whose remarks hold the current combo length.
    bool IsLastAttackOfCombo(const AttackHitValues* hitValues) const;
    // The remarks read as a whole integer; 0 when they are not one.
    static int RemarksNumber(const AttackHitValues& hitValues);
    bool CheckAirborne(const HitBox* hitBox) const;
    // The nearest hit box whose fighter may be grabbed; none when there is none.
    HitBox* GrabNearest(std::span<HitBox* const> inGrabHitBoxes) const;
    bool CanGrabHitBox(const HitBox* hitBox) const;
    void SetGrabbedObjectPosition();
    // The pets' HP steal of the attack's kind, per target hit. A dead klonder heals nothing.
    void PetOnHitEffect(int hitCount, int totalDamageDealt, const AttackHitValues* attackHitValues);
    void PetHpOnNormalHit(int hitCount) { StealHp(hitCount, _petHpOnNormalHit); }
    void PetHpOnChargeHit(int hitCount) { StealHp(hitCount, _petHpOnChargeHit); }
    void PetHpOnJumpHit(int hitCount) { StealHp(hitCount, _petHpOnJumpHit); }
    void PetHpOnBurstHit(int hitCount) { StealHp(hitCount, _petHpOnBurstHit); }
    void RegisterDamageDealtEvent(int damage);
    void RegisterKillResult(const HitBox::KillResult& killResult);
    void RegisterActionKillEvent(const AttackHitValues* attackHitValues, int deadCount);
    void RegisterActionKillEvent(AttackType attackType, int deadCount);
    void RegisterItemAttackKillEvent(int deadCount);
    // After a landed item attack: one use of the held item gone; worn out, it is dropped.
    void OnItemAttack(const AttackHitValues* attackHitValues);
    // The held item's own attack (the item-attack clip's event; at once without the clip).
    void DoItemAttack();
    void RegisterJumpAttackKillEvent(int deadCount);
    void RegisterChargeAttackKillEvent(int deadCount);
    void RegisterDashAttackKillEvent(int deadCount);
    void RegisterGrabAttackKillEvent(int deadCount);
    // Hit boxes whose fighter is dead.
    static int DeadCount(std::span<HitBox* const> hitBoxes);
    void SetInvulnerable();
    // 2 s after a death: the game-over screen without a living reserve, else a forced swap.
    void TrySwap();
    bool CanSwap() const { return !isAttacking() && !isDown(); }
    void SetSwapConditions();
    void DisableController();
    void EnableController();
    // The controller's touch records start empty.
    void ResetTouchControl();

    KLONDERS_METHODS(PlayerAction, CharacterAction, {"TrySwap", &PlayerAction::TrySwap},
                     {"DoMoveForward", &PlayerAction::DoMoveForward},
                     {"DoGrabAttack", &PlayerAction::DoGrabAttack},
                     {"DoItemAttack", &PlayerAction::DoItemAttack})

private:
    void StealHp(int hitCount, int perHit);
    // The crit rolled for the swing DoAttack is resolving; none outside it.
    std::optional<bool> swingCrit_;
};

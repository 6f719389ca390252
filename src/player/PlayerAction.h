#pragma once
#include <functional>
#include <vector>

#include "combat/fighter/CharacterAction.h"
#include "core/rules/BezeirCurve.h"
#include "engine/core/Event.h"

class AttackHitValues;
class Player;
struct GameFlairValuesContainer;

// The player's klonder's combat state: the auto-continued basic combo, pet damage bonuses and
// crits on outgoing hits, knock-up choice, hit reports to the combo, burst and quest meters, the
// reactions to being hit, death with the automatic swap two seconds later, and the swap hooks.
class PlayerAction : public CharacterAction {
public:
    using ActionEventHandler = engine::Event<>;

    std::vector<const AttackHitValues*> normalAttackHitValues;  // one per combo step
    const AttackHitValues* grabHitValue = nullptr;
    const AttackHitValues* pickUpItemHitValues = nullptr;
    const AttackHitValues* dropItemHitValues = nullptr;
    BezeirCurve knockUpInitialCurve;
    BezeirCurve knockUpSustainCurve;
    BezeirCurve knockUpFinisherCurve;
    BezeirCurve knockUpDefault;  // flown when knocked up or killed
    const GameFlairValuesContainer* critFlair = nullptr;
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
    void AddStart() override;
    void Attack() override;
    void DashAttack() override;
    void EndCharge() override;
    void JumpAttack() override;
    void StartSpecial() override;
    void EndSpecial() override;
    void Flinch() override;
    void Down(bool isAbsolute) override;
    void GetUp() override;
    // Once per life: a second zero of the HP vital finds the fighter dead and does nothing.
    void OnDeath() override;
    void UpdateDownTimer() override;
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
    virtual bool TryPickUp() { return false; }
    virtual void Victory();
    virtual void DoGrabAttack();
    virtual void SwapIn(Player* swapOutPlayer);
    virtual void OnSwapInEnd();
    virtual void SwapOut(Player* swapInPlayer);
    virtual void OnSwapOutEnd();

    // --- Non-virtual --------------------------------------------------------------------------
    void OnBasicAttack() { OnBasicAttackHandler.Invoke(); }
    void GetPetBonusStats();
    int GetPetDamageEffect(const AttackHitValues* hitValues, int rawDamage) const;
    bool DetermineKnockUp(Character* target, const AttackHitValues* attackHitValues);
    bool IsLastAttackOfCombo(const AttackHitValues* hitValues) const;
    bool CheckAirborne(const HitBox* hitBox) const;
    void PetOnHitEffect(int hitCount, int totalDamageDealt, const AttackHitValues* attackHitValues);
    void RegisterKillResult(const HitBox::KillResult& killResult);
    void RegisterActionKillEvent(const AttackHitValues* attackHitValues, int deadCount);
    void RegisterActionKillEvent(AttackType attackType, int deadCount);
    void SetInvulnerable();
    // 2 s after a death: the game-over screen without a living reserve, else a forced swap.
    void TrySwap();
    bool CanSwap() const { return !isAttacking() && !isDown(); }
    void SetSwapConditions();
    void DisableController();
    void EnableController();
    void ResetTouchControl() {}

    // Opens the game-over flow when a klonder dies without a living reserve; the game-over
    // screen sets it while it exists (none: the death is only logged).
    static inline std::function<void()> showGameOver;

    KLONDERS_METHODS(PlayerAction, CharacterAction, {"TrySwap", &PlayerAction::TrySwap})
};

#pragma once
#include <span>
#include <string>
#include <vector>

#include "combat/fighter/ActionStats.h"
#include "combat/fighter/AttackType.h"
#include "combat/fighter/UncopiedEvent.h"
#include "combat/hits/HitBox.h"
#include "core/rules/BezeirCurve.h"
#include "core/rules/Direction2D.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/Math.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine

struct ActionClips;
class AnimationController;
class AttackHitValues;
class Character;
class CharacterMovement;
class ClipVolumeData;
class KnockUpController;
class OnHitEffect;

// A fighter's combat state: countdown timers in seconds, flags and counters, and the default
// reactions to being hit. There is no state enumeration: a fighter is doing a thing exactly while
// that thing's timer is above 0. The timers run down once a frame in a fixed order
// (ImportantUpdate). Player, enemy and summon actions override the virtual operations.
class CharacterAction : public engine::Component {
public:
    static constexpr float kFlinchTime = 1.0f;
    static constexpr float kDownTime = 3.0f;
    static constexpr float kThrownTime = 3.0f;
    static constexpr float kGrabTime = 3.0f;
    static constexpr float kCritFactor = 1.5f;

    engine::Ref<KnockUpController> knockUpController;
    engine::Ref<AnimationController> animationController;
    bool isDead = false;
    bool isCharging = false;
    bool isChargeReady = false;
    AttackType attackType = AttackType::BASIC;
    bool isSpecialAttackMode = false;
    const ClipVolumeData* superArmorHitSfx = nullptr;
    const ClipVolumeData* superArmorBreakSfx = nullptr;
    bool isBlocking = false;
    engine::Vector2 grabbedObjectOffset;
    engine::Ref<engine::GameObject> grabbedObject;  // the fighter this one holds
    engine::Ref<Character> grabbingCharacter;       // the fighter that holds this one
    ActionStats battleStats;
    const ActionClips* actionClips = nullptr;
    int attackCounter = 0;
    int grabHitReceivedCounter = 0;
    int downCounter = 3;
    int juggleCount = 0;
    int fragmentArmorCount = 0;
    int sturdyLevel = 0;
    int fragmentArmorLevel = 0;
    UncopiedEvent<int, int> OnArmorChange;  // (level, count)
    float attackTimer = 0.0f;
    float grabTimer = 0.0f;
    float flinchTimer = 0.0f;
    float downTimer = 0.0f;
    float thrownTimer = 0.0f;
    float invulnerableTimer = 0.0f;
    float attackCounterTimer = 0.0f;
    // The two area-query buffers, 20 slots each once created (InitializeNonAllocProperties).
    std::vector<engine::Collider2D*> collider2DNonAlloc;
    std::vector<HitBox*> hitBoxesNonAlloc;

    // --- Read-only properties -----------------------------------------------------------------
    Character* character() const;
    // The fighter's movement part; none without one.
    CharacterMovement* movement() const;
    bool isAttacking() const { return attackTimer > 0.0f; }
    bool isFlinching() const { return flinchTimer > 0.0f; }
    bool isDown() const { return downTimer > 0.0f || thrownTimer > 0.0f; }
    bool isInvulnerable() const { return invulnerableTimer > 0.0f; }
    virtual bool canGrab() const { return false; }
    bool isGrabbed() const { return static_cast<bool>(grabbingCharacter); }
    bool hasGrab() const { return static_cast<bool>(grabbedObject); }

    // --- Virtual operations (player, enemy and summon actions override them) -----------------
    virtual void AddStart();
    virtual void Stop();
    virtual void Attack();
    virtual void GrabAttack() {}
    virtual void ItemAttack();
    virtual void DashAttack();
    virtual void PickUp() {}
    virtual void DropItem() {}
    virtual void StartCharge() {}
    virtual void ChargeAttack() {}
    virtual void StartChargeItem() {}
    virtual void EndCharge();
    virtual void ThrowItem();
    virtual void Block();
    virtual void OnBlock(engine::Transform* source);
    virtual void EndBlock();
    virtual void JumpAttack();
    virtual bool CanBeGrabbed() { return true; }
    virtual void CheckGrab() {}
    virtual void Grab(HitBox* hitbox);
    virtual void GrabThrow() {}
    virtual void EndGrab();
    virtual void OnBeingGrabbed(Character* grabber);
    virtual void ReleaseFromGrab();
    virtual void StartSpecial();
    virtual void EndSpecial();
    virtual void Taunt() {}
    virtual void Flinch();
    virtual void KnockBack() {}
    virtual void Down(bool isAbsolute);
    virtual void Thrown();
    virtual void GetUp() {}
    virtual void OnFlinch();
    virtual void KnockUp(const BezeirCurve& knockUpCurve);
    // Stage hazards knock up every fighter but the few that stand firm (the dog general).
    virtual bool IsKnockedUpByHazards() const { return true; }
    virtual void OnKnockUp();
    virtual void OnDeath();
    virtual void Revive();
    virtual void ImportantUpdate();
    virtual void RemoveInvulnerabe();
    virtual void UpdateGrabTimer();
    virtual void UpdateInvulnerableTimer();
    virtual void UpdateDownTimer();
    // Counts down; GetUp when it runs out.
    virtual void UpdateThrownTimer();
    virtual void UpdateFlinchTimer();
    virtual void UpdateAttackTimer();
    virtual void DoAttack(const AttackHitValues* attackHitValues);
    virtual HitBox::HitProperties GetHitProperties(const AttackHitValues* hitValues);
    virtual HitBox::HitResult TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                                     const HitBox::HitProperties& hitProperties);
    virtual void OnHit(HitBox* hitBox, const AttackHitValues* attackHitValues, int damage);
    virtual void OnHasHitEffect(int hitCount, int totalDamageDealt, const HitBox::KillResult& killResult,
                                const AttackHitValues* attackHitValues);
    virtual void OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect);
    virtual int ApplyCrit(int damage);
    virtual bool CanCrit(AttackType attackType);
    virtual void OnThrown(Direction2D thrownDirection);
    virtual void Swap();
    // The swap animations' ends; only a klonder's action swaps.
    virtual void OnSwapInEnd() {}
    virtual void OnSwapOutEnd() {}
    virtual void UpdateAttackCounterTimer();
    virtual void SetAttackCounter(int newCounter);
    virtual void FaceTransform(engine::Transform* target);

    // --- Armour reactions ---------------------------------------------------------------------
    // What a hit on a player or an enemy ends with: airborne, the plain spark; on the ground with
    // fragment armour, one fragment used and the break (none left) or the armour spark, nothing
    // once no fragment is left; sturdy, the red spark; otherwise the plain spark.
    virtual void CheckSuperArmor(const OnHitEffect* onHitEffect);
    // The fighter's redArmorOnHit in place of an overridable spark; no sound.
    virtual void OnRedArmorHit(const OnHitEffect* onHitEffect);
    // superArmorHitSfx, then the fighter's yellowArmorOnHit in place of an overridable spark.
    virtual void OnSuperArmorHit(const OnHitEffect* onHitEffect);
    // superArmorBreakSfx, then the fighter's yellowArmorOnBreak in place of an overridable spark.
    virtual void OnSuperArmorBreak(const OnHitEffect* onHitEffect);

    // --- Timers and armour --------------------------------------------------------------------
    // Raises the timer to duration; never lowers it.
    void SetInvulnerableTimer(float duration);
    void SetFlinchTimer(float newTimer) { flinchTimer = newTimer; }
    void SetAttackTimer(float newTimer) { attackTimer = newTimer; }
    float GetAttackTimer() const { return attackTimer; }
    void ResetAttackTimer() { attackTimer = 0.0f; }
    void SetSuperArmor(int level, int count, bool isUpdate);
    void RemoveFragmentArmor();
    // The same as RemoveFragmentArmor; sturdyLevel is left alone.
    void ToNormalSturdyness();
    // Fragment armour with fragments left.
    bool HasFragmentArmor() const { return fragmentArmorLevel > 0 && fragmentArmorCount > 0; }
    // Sturdy, or fragment armour with fragments left: klonders and enemies do not flinch then.
    bool IsArmored() const { return sturdyLevel > 0 || HasFragmentArmor(); }
    void InitializeNonAllocProperties();
    // True while both buffers hold their 20 slots.
    bool HasNonAllocProperties() const;

    // --- Hits ---------------------------------------------------------------------------------
    // TryHit on every slot in index order, then the combo break (no hit) or OnHasHitEffect.
    void HitTargets(std::span<HitBox* const> hitBoxes, const AttackHitValues* hitValues,
                    const HitBox::HitProperties& hitProperties);
    // The same loop as a routine that waits two frames after every second landed hit. The targets
    // are copied out of hitBoxes at the call (the query buffer is reused by the next attack) and
    // held weakly: a target destroyed during a wait is skipped.
    engine::Routine IEHitTargets(std::span<HitBox* const> hitBoxes, const AttackHitValues* hitValues,
                                 const HitBox::HitProperties& hitProperties);
    // Shows effect on this fighter, or overrideOnHit in its place when both are set and the effect
    // lets itself be overridden (the armour sparks); nothing without an effect.
    void CreateOrOverrideOnHitEffect(const OnHitEffect* effect, const OnHitEffect* overrideOnHit);

    // --- Combo and attack speed ---------------------------------------------------------------
    // The animator's speed; with resetAfterTimer > 0 the reset to 1 is (re)scheduled that far ahead.
    void SetAttackSpeed(float speed, float resetAfterTimer);
    void ResetAttackSpeed();
    void BreakAttackCounter();

    Direction2D GetFacingDirection() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    KLONDERS_METHODS(CharacterAction, engine::Component,
                     {"ResetAttackSpeed", &CharacterAction::ResetAttackSpeed},
                     {"ToNormalSturdyness", &CharacterAction::ToNormalSturdyness},
                     {"RemoveFragmentArmor", &CharacterAction::RemoveFragmentArmor},
                     {"RemoveInvulnerabe", &CharacterAction::RemoveInvulnerabe},
                     {"EndSpecial", &CharacterAction::EndSpecial})

protected:
    // The attack's area from this fighter's position and facing into the query buffers (only hit
    // boxes on objects tagged with one of filterTags; every tag without them), then HitTargets.
    void HitAttackArea(const AttackHitValues* attackHitValues, const std::vector<std::string>* filterTags);
    // What every swap stops: dash, charge, grab, held item, being down and continuous movement.
    void EndActionsForSwap();
    // A hit taken while held, as klonders and enemies count it: below maxGrabHitReceivable the
    // knock-up is interrupted and the fighter flinches; the hit that reaches it breaks the fighter
    // free. True when it broke free.
    bool CountGrabbedHit();
    // The down step of klonders and enemies: the timer runs down, and in the frame it runs out for
    // a living fighter GetUp follows and a used-up downCounter is refilled from maxAttackToDown.
    // True when it was refilled.
    bool UpdateDownTimerAndGetUp();
    // The down and get-up clips of klonders and enemies: downTimer takes the down clip's desired
    // duration (kDownTime without clips) and the facade lies down; attackTimer takes the get-up
    // clip's length (the fighter cannot act until it ends) and the facade gets up.
    void StartDownClip();
    void StartGetUpClip();
    // The closing step shared by both target loops.
    void FinishHitTargets(int hitCount, int totalDamage, const HitBox::KillResult& killResult,
                          const AttackHitValues* hitValues);

private:
    engine::Routine HitTargetsRoutine(std::vector<engine::Ref<HitBox>> targets,
                                      const AttackHitValues* hitValues, HitBox::HitProperties hitProperties);
    void OnOwnFlip(bool flipped);

    engine::Ref<Character> flipSource_;
    mutable engine::Ref<Character> character_;  // the Character on the same object, found once
};

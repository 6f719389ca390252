#pragma once
#include <string>
#include <vector>

#include "combat/animation/MultiAnimationClipModifier.h"
#include "combat/fighter/CharacterAction.h"
#include "core/rules/BezeirCurve.h"

class AttackHitValues;
class Enemy;

// The enemy's combat state: special-attack charges and their refill, fragment armour by stage
// difficulty, the juggle limit, the reactions to hits and the death (coins, arc, hit box off,
// the death event).
class EnemyAction : public CharacterAction {
public:
    BezeirCurve knockUpDefault;  // flown at death
    // The special's clips; the kinds time their specials from them.
    MultiAnimationClipModifier specialAttackAnimation;
    const AttackHitValues* specialAttackHitValues = nullptr;
    const AttackHitValues* basicAttackHitValues = nullptr;
    int maxSpecialAttackCount = 3;
    int specialAttackCount = 3;
    float specialAttackRegeneration = 5.0f;
    float specialAttackRegenTimer = 0.0f;
    std::vector<std::string> hitTagsFilter{"Player"};

    Enemy* enemy() const;

    // --- Overrides of CharacterAction ---------------------------------------------------------
    void AddStart() override;
    void Flinch() override;
    void Down(bool isAbsolute) override;
    void Thrown() override;
    void GetUp() override;
    void KnockUp(const BezeirCurve& knockUpCurve) override;
    // Once per life: a second zero of the HP vital finds the enemy dead and does nothing.
    void OnDeath() override;
    void UpdateDownTimer() override;
    void DoAttack(const AttackHitValues* attackHitValues) override;
    void OnHit(HitBox* hitBox, const AttackHitValues* attackHitValues, int damage) override;
    void OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) override;
    // An airborne hit also uses up one of the juggle count's air hits.
    void CheckSuperArmor(const OnHitEffect* onHitEffect) override;

    // --- Own virtual operations ---------------------------------------------------------------
    virtual bool CanAttack();
    virtual bool CanUseSpecialAttack();
    virtual bool IsInSpecialAttackRange(Character* target);
    virtual bool IsInAttackRange(Character* target);
    virtual void TryGrabPlayer() {}
    virtual void CancelSpecial();
    virtual void OnBossDeath() {}
    virtual void OnSpecialAttackCountGenerated() {}

    void ReduceSpecialAttackCount();
    // The refill of the special charges once they are spent, for an Update of a kind's own.
    void CheckSpecialAttackCount();
    // The stats' armour count for the chosen stage difficulty; 0 without a game manager.
    int GetFragmentArmorCount() const;

    // The combat frame pass, then the special charges' refill.
    void Update() override;

private:
    bool IsInRange(Character* target, const AttackHitValues* hitValues);
};

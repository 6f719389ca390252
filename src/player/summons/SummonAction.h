#pragma once
#include "combat/fighter/CharacterAction.h"
#include "engine/core/Ref.h"

class AttackHitValues;
class Character;
class CharacterController;

// A summoned ally's combat state. Its hits land on the first tag its controller fights and do
// plain damage (no knock-up or push decision); what they achieve is credited to its summoner,
// whose action takes each hit's report whole (combo, burst meter, quests, pets).
class SummonAction : public CharacterAction {
public:
    const AttackHitValues* basicAttackHitValues = nullptr;  // the reach test
    engine::Ref<CharacterController> controller;            // found when created
    engine::Ref<Character> summonerCharacter;               // set by whoever summoned it

    // --- Overrides, in slot order -------------------------------------------------------------
    void DoAttack(const AttackHitValues* attackHitValues) override;
    HitBox::HitResult TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                             const HitBox::HitProperties& hitProperties) override;
    void OnHasHitEffect(int hitCount, int totalDamageDealt, const HitBox::KillResult& killResult,
                        const AttackHitValues* attackHitValues) override;

    // --- Own virtual operations ---------------------------------------------------------------
    virtual bool CanAttack() { return !isAttacking(); }
    virtual bool IsInAttackRange(Character* target);

    void Awake() override;
};

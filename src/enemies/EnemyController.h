#pragma once
#include "combat/fighter/DecisionLoop.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class BoxCollider2D;
struct ContactPoint2D;
}  // namespace engine

class AttackHitValues;
class Character;
class CharacterAction;
class CharacterMovement;
class Enemy;
class EnemyAction;

// The brain of one enemy: it picks up the current klonder within its vision, claims one of the
// two attack slots beside it, runs there and attacks through its action; with both slots held by
// engaged enemies it roams near the target. Enemies coordinate only through each other's
// Enemy::state and through area queries on enemy hit boxes.
class EnemyController : public DecisionLoop {
public:
    enum class TargetPositionAlignment : int { ABOVE = 0, ALIGNED = 1, BELOW = 2 };

    engine::Ref<Enemy> enemy;
    engine::Ref<EnemyAction> enemyAction;
    engine::Ref<CharacterMovement> enemyMovement;  // an EnemyMovement
    engine::Ref<engine::BoxCollider2D> characterBounds;
    // The slot box beside the target and the step box ahead of the enemy.
    const AttackHitValues* attackSlotHitValues = nullptr;
    const AttackHitValues* stepHitValues = nullptr;
    float visionRadius = 4.0f;
    engine::Ref<Character> targetCharacter;
    engine::Vector2 targetSlotPosition;
    engine::Vector2 targetPosition;  // where the target stood at the claim
    engine::Vector2 targetPoint;     // the point being walked to

    ControllerState state() const override;
    bool hasTargetMovement() const;

    // --- Virtual operations -------------------------------------------------------------------
    void DecideIdleState() override;
    void DecideMovingState() override;
    void DecideRoamingState() override;
    void DecideEngagedState() override;
    virtual void SetTargetAttackSlot(bool rightSideSlot);
    virtual void SetNextRoamingPoint();

    // The target's position plus the slot offset, mirrored on the left; zero without a target.
    engine::Vector2 GetAttackSlotPosition(bool rightSide) const;
    // False while another enemy that is ENGAGED stands in the slot's box.
    bool CanOccupyOccupyAttackSlot(engine::Vector2 slotPosition);
    TargetPositionAlignment GetAlignmentWithTarget() const;
    engine::Vector2 FindNextPointToTargetPosition();
    void MoveToTargetPoint();
    bool CanChangeToEngagedMode();
    bool IsTargetPointTemporaryOccupied();
    bool IsTargetPointOccupied();
    bool IsGivingWayToFasterEnemy();
    void OnObstacleCollided(const engine::ContactPoint2D& contact) override;

    void OnEnable() override;
    void Update() override;

protected:
    void SetState(ControllerState s) override;
    CharacterMovement* LoopMovement() const override;
    CharacterAction* LoopAction() const override;
    engine::Vector2 Position() const;
    engine::Vector2 TargetNow() const;
    engine::Vector2 ClampY(engine::Vector2 point) const;

private:
    // The current klonder, when the target is another one, dead or switched off.
    void Retarget();
    // Calls `f` with every other enemy whose hit box lies in `values`' box centred at `centre`
    // (only those that can be hit now) until it returns true; true when one did.
    template <class F>
    bool AnyEnemyIn(const AttackHitValues* values, engine::Vector2 centre, F f);
};

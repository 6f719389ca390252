#pragma once
#include <string>
#include <vector>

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
class HitBox;

// The brain of a summoned ally: it takes the nearest hittable hit box whose tag it fights, picks
// the slot beside it on its own side, runs into the engaging band by that slot and attacks while
// the target is in reach. The enemies' loop has the same shape, without their slot sharing, vision
// radius or roaming of their own. A wall touched on the way sends it sideways along the wall.
class CharacterController : public DecisionLoop {
public:
    struct Target {
        std::string tag;
        int priority = 0;  // not consulted
    };

    std::vector<Target> targets;
    engine::Ref<Character> character;
    engine::Ref<CharacterAction> characterAction;
    engine::Ref<CharacterMovement> characterMovement;
    engine::Ref<engine::BoxCollider2D> characterBounds;  // keeps points inside the play area
    float visionRadius = 4.0f;                           // not read
    engine::Ref<HitBox> targetHitbox;
    ControllerState controllerState = ControllerState::IDLE;
    bool showMovementValues = false;     // not read
    engine::Vector3 targetPoint;         // where it runs now
    engine::Vector3 targetSlotPosition;  // the chosen slot
    engine::Vector3 targetPosition;      // the target's position when the slot was chosen
    const AttackHitValues* attackSlotHitValues = nullptr;
    const AttackHitValues* stepHitValues = nullptr;  // not read

    ControllerState state() const override { return controllerState; }

    // --- Virtual operations, in slot order ----------------------------------------------------
    void DecideIdleState() override;
    void DecideMovingState() override;
    void DecideRoamingState() override;
    void DecideEngagedState() override;
    virtual void SetNextRoamingPoint();
    virtual void SetTargetAttackSlot(bool rightSide);

    // The nearest candidate of the live hit boxes, the earlier on equal distance; the old target
    // stays when there is none.
    void FindTarget();
    // Its fighter alive, or a prop that can be hit.
    bool HasActiveTarget() const;
    void MoveToTargetPoint();
    void FindNextPointToTargetPosition();
    // The slot box's world origin from the target facing right (right slot) or left.
    engine::Vector3 GetAttackSlotPosition(const AttackHitValues* slotHitValues, bool rightSide) const;
    engine::Vector2 GetEngagingPoint() const;
    engine::Vector2 GetMinEngagingBorder() const;
    engine::Vector2 GetMaxEngagingBorder() const;
    bool IsInEngagingBorder() const;
    bool IsTargetSlotInRightSide() const;
    bool IsBelowTargetSlot() const;
    bool IsInRightSideOfTarget() const;
    bool TargetHasChangedPosition(float distance) const;
    bool CanChangeToEngagedMode();
    bool SlotReached() const;
    void OnObstacleCollided(const engine::ContactPoint2D& contact) override;

    void Update() override;

protected:
    void SetState(ControllerState s) override { controllerState = s; }
    CharacterMovement* LoopMovement() const override;
    CharacterAction* LoopAction() const override;
    engine::Vector3 Position() const;
    engine::Vector3 TargetNow() const;
    Character* TargetFighter() const;
    engine::Vector3 ClampY(engine::Vector3 point) const;
};

/*
 * Drives a summon frame by frame: keep or find a target, then, when the decision timer allows, act
 * on the current state. The idle decision picks a slot beside the target and switches to MOVING;
 * the moving decision runs there in legs until the target is in reach; the engaged decision
 * attacks. targetSlotPosition and targetPosition are written together and stay fixed while the
 * target moves, so a slot must be chosen before the engaging band or the drift test means
 * anything. targetPoint holds only the current leg.
 */
#include "player/summons/CharacterController.h"

#include "combat/animation/AnimationController.h"
#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/util/Random.h"
#include "player/summons/SummonAction.h"

using engine::Vector2;
using engine::Vector3;
using State = CharacterController::ControllerState;

namespace {

constexpr float kTargetMovedDistance = 1.0f;
// Slack for having arrived: with the slot at (6, 2), standing at (6.03, 2) counts as there, (6.1,
// 2) does not.
constexpr float kAtSlotDistance = 0.05f;

bool IsCandidateTag(const std::vector<CharacterController::Target>& targets, const std::string& tag) {
    for (const CharacterController::Target& t : targets)
        if (t.tag == tag) return true;
    return false;
}

}  // namespace

// --- Reading ----------------------------------------------------------------------------------

CharacterMovement* CharacterController::LoopMovement() const {
    return characterMovement.get();
}

CharacterAction* CharacterController::LoopAction() const {
    return characterAction.get();
}

Vector3 CharacterController::Position() const {
    return transform()->position();
}

// Gives the world origin when there is no target, so callers that need a real position must check
// targetHitbox first.
Vector3 CharacterController::TargetNow() const {
    return targetHitbox ? targetHitbox->transform()->position() : Vector3{};
}

// Null for a prop as well as for no target; callers tell the two apart through targetHitbox.
Character* CharacterController::TargetFighter() const {
    return targetHitbox ? targetHitbox->character.get() : nullptr;
}

// Both x and y come from the clamped point, and z is flattened to 0.
Vector3 CharacterController::ClampY(Vector3 point) const {
    const Vector2 p = AreaBounds::ClampToBounds(point.xy(), characterBounds.get(), false);
    return Vector3(p.x, p.y, 0.0f);
}

// --- The frame --------------------------------------------------------------------------------

void CharacterController::Update() {
    if (!hasControl) return;
    // The timer runs before the target check, so it also counts down while there is nobody to
    // fight.
    UpdateDecisionTimer();
    if (!HasActiveTarget()) {
        FindTarget();
        // A target found now is acted on in a later frame at the earliest.
        return;
    }
    if (CanDecide()) Decide();
}

bool CharacterController::HasActiveTarget() const {
    const HitBox* box = targetHitbox.get();
    if (!box) return false;
    // A fighter is judged by death alone, so one that merely cannot be hit for a while is kept as
    // the target. A fighter without an action counts as alive.
    if (const Character* c = box->character.get()) return !(c->action && c->action->isDead);
    return box->canBeHit;
}

void CharacterController::FindTarget() {
    const HitBox* own = character ? character->hitBox.get() : nullptr;
    const Vector2 self = Position().xy();
    HitBox* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Ref<HitBox>& ref : HitBox::hitboxPool()) {
        HitBox* box = ref.get();
        if (!box || box == own || !box->gameObject()->activeInHierarchy()) continue;
        if (!IsCandidateTag(targets, box->gameObject()->tag())) continue;
        Character* fighter = box->character.get();
        // When a box belongs to a fighter, the fighter's answer decides and the box's own flag is
        // not consulted.
        if (fighter ? !fighter->CanBeHit(true) : !box->canBeHit) continue;
        const float d = Vector2::Distance(self, box->transform()->position().xy());
        // The first candidate is taken at whatever distance; after that only a strictly nearer one
        // replaces it. Distances 3, 2, 2 pick the second box.
        if (!best || d < bestDistance) {
            best = box;
            bestDistance = d;
        }
    }
    if (best) targetHitbox = best;
}

// --- Slots ------------------------------------------------------------------------------------

void CharacterController::DecideIdleState() {
    // Staying on its present side spares the summon from crossing the target. Equal x counts as
    // the left side.
    SetTargetAttackSlot(IsInRightSideOfTarget());
}

Vector3 CharacterController::GetAttackSlotPosition(const AttackHitValues* slotHitValues,
                                                   bool rightSide) const {
    if (!targetHitbox || !slotHitValues) return {};
    return slotHitValues->GetWorldOrigin(TargetNow(), !rightSide);
}

void CharacterController::SetTargetAttackSlot(bool rightSide) {
    targetSlotPosition = ClampY(GetAttackSlotPosition(attackSlotHitValues, rightSide));
    // Remembered as the reference for TargetHasChangedPosition, which measures how far the target
    // has drifted since this slot was chosen.
    targetPosition = TargetNow();
    controllerState = State::MOVING;
}

bool CharacterController::IsInRightSideOfTarget() const {
    return TargetNow().x < Position().x;
}

bool CharacterController::IsTargetSlotInRightSide() const {
    return targetSlotPosition.x > TargetNow().x;
}

bool CharacterController::IsBelowTargetSlot() const {
    return Position().y < targetSlotPosition.y;
}

bool CharacterController::TargetHasChangedPosition(float distance) const {
    return Vector2::Distance(TargetNow().xy(), targetPosition.xy()) >= distance;
}

// --- Moving -----------------------------------------------------------------------------------

void CharacterController::DecideMovingState() {
    // The order matters. A target that moved 1 unit or more has left the slot stale, so the run
    // stops before reach is tested. A new leg is chosen only when no destination is pending;
    // otherwise each decision would redraw the random point and the summon would keep changing
    // course.
    if (TargetHasChangedPosition(kTargetMovedDistance)) {
        Stop();
    } else if (CanChangeToEngagedMode()) {
        StartEngage();
    } else if (!(characterMovement && characterMovement->targetMovementDestination)) {
        FindNextPointToTargetPosition();
        MoveToTargetPoint();
    }
    SetDecisionTimer(-1.0f);
}

Vector2 CharacterController::GetEngagingPoint() const {
    return targetSlotPosition.xy();
}

// With GetMaxEngagingBorder this spans a rectangle with the slot at one corner, reaching away from
// the target in x and toward the summon's side in y. For a target at x 5, a slot at (6, 2),
// engaging distances 2 and 1 and a summon at y 0, it runs from (6, 1) to (8, 2).
Vector2 CharacterController::GetMinEngagingBorder() const {
    const Vector2 s = GetEngagingPoint();
    return {IsTargetSlotInRightSide() ? s.x : s.x - xEngagingDistance,
            IsBelowTargetSlot() ? s.y - yEngagingDistance : s.y};
}

Vector2 CharacterController::GetMaxEngagingBorder() const {
    const Vector2 s = GetEngagingPoint();
    return {IsTargetSlotInRightSide() ? s.x + xEngagingDistance : s.x,
            IsBelowTargetSlot() ? s.y : s.y + yEngagingDistance};
}

bool CharacterController::IsInEngagingBorder() const {
    const Vector2 p = Position().xy();
    const Vector2 lo = GetMinEngagingBorder();
    const Vector2 hi = GetMaxEngagingBorder();
    // Edges are included, so the slot corner itself lies inside.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

// The approach has two legs: from outside the band to a random point in it, then from inside
// straight to the slot.
void CharacterController::FindNextPointToTargetPosition() {
    if (IsInEngagingBorder()) {
        targetPoint = targetSlotPosition;
    } else {
        const Vector2 lo = GetMinEngagingBorder();
        const Vector2 hi = GetMaxEngagingBorder();
        const float x = engine::Random::Range(lo.x, hi.x);
        const float y = engine::Random::Range(lo.y, hi.y);
        targetPoint = Vector3(x, y, 0.0f);
    }
    // The slot is already clamped, but a random point up to an engaging distance away can still
    // fall outside the play area.
    targetPoint = ClampY(targetPoint);
}

bool CharacterController::SlotReached() const {
    return Vector2::Distance(Position().xy(), targetSlotPosition.xy()) <= kAtSlotDistance;
}

void CharacterController::MoveToTargetPoint() {
    if (characterMovement)
        characterMovement->SetTargetMovementDestination(targetPoint, MovementState::RUNNING);
    // Measured against the slot, not targetPoint, so setting out on an intermediate leg does not
    // engage unless the summon already stands at the slot.
    if (SlotReached()) StartEngage();
}

// --- Engaging and roaming ---------------------------------------------------------------------

bool CharacterController::CanChangeToEngagedMode() {
    auto* action = dynamic_cast<SummonAction*>(characterAction.get());
    // The exact type is required: a class derived from SummonAction is refused here, as is a
    // missing action.
    if (!action || !engine::IsExactly<SummonAction>(action)) return false;
    return action->CanAttack() && action->IsInAttackRange(TargetFighter());
}

// CanAttack is false during an attack, so a decision taken then goes back to IDLE and a slot is
// chosen anew. characterAction needs no null test below, since CanChangeToEngagedMode succeeds
// only with one.
void CharacterController::DecideEngagedState() {
    if (CanChangeToEngagedMode()) {
        Character* fighter = TargetFighter();
        // A target in reach that cannot be hit right now is waited for: the state stays as it is
        // and no attack starts.
        if (fighter ? fighter->CanBeHit(false) : targetHitbox && targetHitbox->canBeHit)
            characterAction->Attack();
        SetDecisionTimer(-1.0f);
    } else {
        controllerState = State::IDLE;
    }
}

void CharacterController::DecideRoamingState() {
    // Roaming ends at its first decision, either in an attack position or in a stop.
    if (CanChangeToEngagedMode())
        StartEngage();
    else
        Stop();
    SetDecisionTimer(-1.0f);
}

// Only computes the point; the run starts when MoveToTargetPoint passes it on.
void CharacterController::SetNextRoamingPoint() {
    const Vector2 p = RoamingPointNear(Position().xy(), TargetNow().xy());
    targetPoint = ClampY(Vector3(p.x, p.y, 0.0f));
}

// --- Obstacles --------------------------------------------------------------------------------

void CharacterController::OnObstacleCollided(const engine::ContactPoint2D& contact) {
    if (!characterMovement || !characterMovement->CanRepath()) return;
    const Vector2 p = SidestepAlongWall(contact, *characterMovement);
    targetPoint = Vector3(p.x, p.y, 0.0f);
    MoveToTargetPoint();
    // Set last because MoveToTargetPoint may call StartEngage; after a sidestep the state is
    // ROAMING either way.
    controllerState = State::ROAMING;
}

/*
 * Steers one enemy from first sight of the klonder to its attacks. Update finds the target and,
 * when a decision is due, lets the handler of the current state act: idle claims a slot or turns
 * to roaming, moving walks there leg by leg, and engaged attacks until it no longer can. A claim
 * stores targetSlotPosition and targetPosition together, and the moving handler relies on both.
 * The state is kept in the Enemy, where the other controllers' area queries read it.
 */
#include "enemies/EnemyController.h"

#include <cmath>
#include <string>
#include <vector>

#include "combat/animation/AnimationController.h"
#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KlonderInPlay.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/util/Random.h"
#include "ui/screens/BlockingPanels.h"

using engine::Vector2;
using engine::Vector3;
using State = EnemyController::ControllerState;

namespace {

const std::vector<std::string> kEnemyTags{"Enemy"};

// A claimed slot is given up once the target is this far from where it stood at the claim.
constexpr float kTargetMovedDistance = 1.0f;
constexpr float kAlignedHeight = 1.0f;
// The smallest detour is larger than kAlignedHeight, so a full detour from a target that has not
// moved ends outside the aligned band and the next leg can pass it horizontally.
constexpr float kDetourMin = 1.2f;
constexpr float kDetourMax = 2.5f;
constexpr float kAtSlotDistance = 0.05f;
constexpr float kSameDestinationDistance = 1.0f;

bool IsMovingOrRoaming(int s) {
    return s == static_cast<int>(State::MOVING) || s == static_cast<int>(State::ROAMING);
}

// Whether `f` holds for the fighter of any live hit box but `self`'s: every hit box a query can
// find is among them.
template <class F>
bool AnyOtherFighterWithHitBox(const Character* self, F f) {
    // Walks the pool without any physics query and stops at the first match, which makes it a
    // cheap test to run ahead of one.
    for (const engine::Ref<HitBox>& h : HitBox::hitboxPool())
        if (const Character* c = h->character.get(); c && c != self && f(*c)) return true;
    return false;
}

}  // namespace

// --- Reading ----------------------------------------------------------------------------------

State EnemyController::state() const {
    // Without an enemy the state reads as IDLE and SetState has no effect.
    return enemy ? static_cast<State>(enemy->state) : State::IDLE;
}

void EnemyController::SetState(State s) {
    if (enemy) enemy->state = static_cast<int>(s);
}

bool EnemyController::hasTargetMovement() const {
    return enemyMovement && enemyMovement->targetMovementDestination.has_value();
}

CharacterMovement* EnemyController::LoopMovement() const {
    return enemyMovement.get();
}

CharacterAction* EnemyController::LoopAction() const {
    return enemyAction.get();
}

Vector2 EnemyController::Position() const {
    return transform()->position().xy();
}

Vector2 EnemyController::TargetNow() const {
    return targetCharacter ? targetCharacter->transform()->position().xy() : Vector2{};
}

Vector2 EnemyController::ClampY(Vector2 point) const {
    return AreaBounds::ClampToBounds(point, characterBounds.get(), false);
}

template <class F>
bool EnemyController::AnyEnemyIn(const AttackHitValues* values, Vector2 centre, F f) {
    EnemyAction* a = enemyAction.get();
    if (!a || !values) return false;
    // The result buffers belong to the action, are set up on first use and are shared by all these
    // queries. For that reason `f` must not start another query: it would overwrite the list being
    // walked.
    if (!a->HasNonAllocProperties()) a->InitializeNonAllocProperties();
    HitBox::HitOption option(values, Vector2{}, Vector3(centre.x, centre.y, 0.0f), enemy.get(), true, false);
    HitBox::GetHitBoxesNonAlloc(a->collider2DNonAlloc, a->hitBoxesNonAlloc, option, kEnemyTags);
    for (HitBox* h : a->hitBoxesNonAlloc) {
        Enemy* other = h && h->character ? dynamic_cast<Enemy*>(h->character.get()) : nullptr;
        if (other && other != enemy.get() && f(*other)) return true;
    }
    return false;
}

// --- The frame --------------------------------------------------------------------------------

void EnemyController::OnEnable() {
    // Update does nothing, not even count the decision timer, until hasControl is set again.
    if (BlockingPanels::Showing(BlockingPanels::Panel::DIALOGUE)) hasControl = false;
}

void EnemyController::Update() {
    if (!hasControl) return;
    UpdateDecisionTimer();
    if (targetCharacter) {
        if (CanDecide()) {
            // Comes before Decide, so that the handlers measure against the fighter now on the
            // field.
            Retarget();
            Decide();
        }
    } else if (Character* p = KlonderInPlay::Get()) {
        // Vision matters only while there is no target. Once one is held, it is pursued beyond
        // this radius too.
        if (Vector2::Distance(p->transform()->position().xy(), Position()) <= visionRadius)
            targetCharacter = p;
    }
    // Checked every frame, not just when a decision is due, so an enemy can give way in the middle
    // of a leg.
    if (IsMovingOrRoaming(static_cast<int>(state())) && IsGivingWayToFasterEnemy()) Stop();
}

void EnemyController::Retarget() {
    // After a swap the old klonder leaves the field (switched off, or dead): pursue the one on it.
    Character* current = KlonderInPlay::Get();
    // With no klonder in play the old target is kept.
    if (current && current != targetCharacter.get()) targetCharacter = current;
}

// --- Slots ------------------------------------------------------------------------------------

Vector2 EnemyController::GetAttackSlotPosition(bool rightSide) const {
    if (!targetCharacter || !attackSlotHitValues) return {};
    const float dx = attackSlotHitValues->rightFacingOffset;
    // Only the x offset is mirrored. For a target at (5, 2) and offsets of 0.8 and 0.1, the slots
    // are (5.8, 2.1) and (4.2, 2.1).
    return TargetNow() + Vector2{rightSide ? dx : -dx, attackSlotHitValues->heightOffset};
}

bool EnemyController::CanOccupyOccupyAttackSlot(Vector2 slotPosition) {
    // Enemies still running to the slot do not block it, so two may head for the same one. The
    // first to engage holds it, and the other finds it taken in DecideMovingState.
    return !AnyEnemyIn(attackSlotHitValues, slotPosition,
                       [](const Enemy& e) { return e.state == static_cast<int>(State::ENGAGED); });
}

void EnemyController::DecideIdleState() {
    // An enemy exactly on the target's x counts as on the left.
    const bool ownSide = Position().x > TargetNow().x;
    // The near side is tried first, which avoids a walk around the target when both slots are
    // free.
    for (bool side : {ownSide, !ownSide}) {
        if (CanOccupyOccupyAttackSlot(GetAttackSlotPosition(side))) {
            SetTargetAttackSlot(side);
            return;
        }
    }
    SetState(State::ROAMING);
}

void EnemyController::SetTargetAttackSlot(bool rightSideSlot) {
    targetSlotPosition = ClampY(GetAttackSlotPosition(rightSideSlot));
    // Stored unclamped, because DecideMovingState compares it with the target's real position.
    // Walking starts with that handler, not here.
    targetPosition = TargetNow();
    SetState(State::MOVING);
}

// --- Moving -----------------------------------------------------------------------------------

void EnemyController::DecideMovingState() {
    // The order matters: a claim made for a target that has since moved is dropped before anything
    // else is tried, and a chance to attack is taken even if the slot itself is no longer free.
    if (Vector2::Distance(TargetNow(), targetPosition) >= kTargetMovedDistance) {
        Stop();
    } else if (CanChangeToEngagedMode()) {
        StartEngage();
    } else if (!CanOccupyOccupyAttackSlot(targetSlotPosition)) {
        Stop();
    } else if (!hasTargetMovement()) {
        // No destination means that the walk has not begun or the last leg is over, so the next
        // leg is chosen from where the enemy stands now.
        targetPoint = FindNextPointToTargetPosition();
        MoveToTargetPoint();
    } else if (IsTargetPointTemporaryOccupied()) {
        Stop();
    }
    SetDecisionTimer(-1.0f);
}

EnemyController::TargetPositionAlignment EnemyController::GetAlignmentWithTarget() const {
    const float dy = Position().y - TargetNow().y;
    // The band is exclusive: a height difference of 0.9 is aligned, one of exactly 1.0 is not.
    if (std::abs(dy) < kAlignedHeight) return TargetPositionAlignment::ALIGNED;
    return dy > 0.0f ? TargetPositionAlignment::ABOVE : TargetPositionAlignment::BELOW;
}

// Picks one leg at a time. To reach a right slot from the left at the target's height, the first
// leg goes up or down, the second crosses to beyond the slot, and the later ones close in from
// that side.
Vector2 EnemyController::FindNextPointToTargetPosition() {
    const Vector2 self = Position();
    const float targetX = TargetNow().x;
    const bool slotRight = targetSlotPosition.x > targetX;
    const bool selfRight = self.x > targetX;
    Vector2 point;
    if (slotRight != selfRight) {
        // Around the target: vertically when level with it, else to beyond the slot.
        if (GetAlignmentWithTarget() == TargetPositionAlignment::ALIGNED) {
            const AreaBounds* area = AreaBounds::GetActiveAreaBounds();
            const float fromMiddle = area ? self.y - area->transform()->position().y : 0.0f;
            const float r = engine::Random::Range(kDetourMin, kDetourMax);
            // The detour heads back towards the middle of the area, where the clamp is less likely
            // to cut it short. Without an area it goes upwards.
            point = {self.x, fromMiddle > 0.0f ? targetPosition.y - r : targetPosition.y + r};
        } else {
            // Keeps the enemy's own height, so it passes above or below the target, and ends on
            // the slot's side.
            point = {targetSlotPosition.x + (slotRight ? xEngagingDistance : -xEngagingDistance), self.y};
        }
    } else {
        // The engaging box extends outwards from the slot, away from the target, and vertically
        // towards the enemy. With a slot at x 5.8 on the right and a width of 0.5 it spans 5.8 to
        // 6.3; on the left, a slot at 4.2 gives 3.7 to 4.2. From outside, a random point in the
        // box is the goal; from inside, the slot itself.
        const float x0 = slotRight ? targetSlotPosition.x : targetSlotPosition.x - xEngagingDistance;
        const float x1 = x0 + xEngagingDistance;
        const bool below = self.y < targetSlotPosition.y;
        const float y0 = below ? targetSlotPosition.y - yEngagingDistance : targetSlotPosition.y;
        const float y1 = y0 + yEngagingDistance;
        const bool inside = self.x >= x0 && self.x <= x1 && self.y >= y0 && self.y <= y1;
        point = inside ? targetSlotPosition
                       : Vector2{engine::Random::Range(x0, x1), engine::Random::Range(y0, y1)};
    }
    return ClampY(point);
}

void EnemyController::MoveToTargetPoint() {
    if (enemyMovement)
        enemyMovement->SetTargetMovementDestination(Vector3(targetPoint.x, targetPoint.y, 0.0f),
                                                    MovementState::RUNNING);
    // Measured to the slot, not to targetPoint, so reaching some other point of the engaging box
    // does not engage by itself.
    if (Vector2::Distance(Position(), targetSlotPosition) <= kAtSlotDistance) StartEngage();
}

bool EnemyController::CanChangeToEngagedMode() {
    EnemyAction* a = enemyAction.get();
    Character* t = targetCharacter.get();
    if (!a || !t) return false;
    return (a->CanUseSpecialAttack() && a->IsInSpecialAttackRange(t)) ||
           (a->CanAttack() && a->IsInAttackRange(t));
}

bool EnemyController::IsTargetPointTemporaryOccupied() {
    if (!stepHitValues || !enemy) return false;
    // Looks at the step ahead on the facing side, not at targetPoint. Only walking enemies count
    // here; IsTargetPointOccupied covers engaged ones at the destination.
    const Vector2 ahead = stepHitValues->GetWorldOrigin(transform()->position(), enemy->isFlipped).xy();
    return AnyEnemyIn(attackSlotHitValues, ahead, [](const Enemy& e) { return IsMovingOrRoaming(e.state); });
}

bool EnemyController::IsTargetPointOccupied() {
    return AnyEnemyIn(attackSlotHitValues, targetPoint,
                      [](const Enemy& e) { return e.state == static_cast<int>(State::ENGAGED); });
}

bool EnemyController::IsGivingWayToFasterEnemy() {
    if (!enemyAction || !stepHitValues) return false;
    const float ownDistance = Vector2::Distance(Position(), targetPoint);
    const auto nearerToSamePoint = [&](const Character& e) {
        const CharacterMovement* m = e.movement.get();
        if (!m || !m->targetMovementDestination) return false;
        const Vector2 theirs = m->targetMovementDestination->targetDestination.xy();
        if (Vector2::Distance(theirs, targetPoint) > kSameDestinationDistance) return false;
        // Strictly nearer, so two enemies at equal distance do not both give way. At 3.0 from the
        // point, this enemy yields to one at 2.0.
        return Vector2::Distance(e.transform()->position().xy(), targetPoint) < ownDistance;
    };
    // The box query runs every frame for every walking enemy, and most frames no fighter at all
    // heads for the same point from nearer: then the query cannot find one either, and all it
    // would have done is bring the bodies up to date with their transforms.
    if (!AnyOtherFighterWithHitBox(enemy.get(), nearerToSamePoint)) {
        engine::Physics2D::SyncTransforms();
        return false;
    }
    // The pool pass ignored where the other fighter stands; this query accepts it only inside the
    // step box around this enemy.
    return AnyEnemyIn(stepHitValues, Position(), [&](const Enemy& e) { return nearerToSamePoint(e); });
}

// --- Roaming and engaging ---------------------------------------------------------------------

void EnemyController::DecideRoamingState() {
    if (CanChangeToEngagedMode()) {
        StartEngage();
    } else if (CanOccupyOccupyAttackSlot(GetAttackSlotPosition(true)) ||
               CanOccupyOccupyAttackSlot(GetAttackSlotPosition(false))) {
        Stop();
    } else if (!hasTargetMovement()) {
        // The point has to be chosen before the tests, since IsTargetPointOccupied reads
        // targetPoint.
        SetNextRoamingPoint();
        if (IsTargetPointTemporaryOccupied() || IsTargetPointOccupied())
            Stop();
        else
            MoveToTargetPoint();
    }
    SetDecisionTimer(-1.0f);
}

void EnemyController::SetNextRoamingPoint() {
    targetPoint = ClampY(RoamingPointNear(Position(), TargetNow()));
}

void EnemyController::DecideEngagedState() {
    EnemyAction* a = enemyAction.get();
    Character* t = targetCharacter.get();
    if (a && t && a->CanUseSpecialAttack() && a->IsInSpecialAttackRange(t)) {
        // If the target cannot be hit just now, the enemy stays ENGAGED without attacking and so
        // keeps its slot.
        if (t->CanBeHit(false)) a->StartSpecial();
    } else if (a && t && a->CanAttack() && a->IsInAttackRange(t)) {
        if (t->CanBeHit(false)) a->Attack();
    } else {
        // Reached when permission to attack is missing as well as when range is lost. Leaving
        // ENGAGED opens the slot to others.
        SetState(State::IDLE);
    }
    SetDecisionTimer(-1.0f);
}

// --- Obstacles --------------------------------------------------------------------------------

void EnemyController::OnObstacleCollided(const engine::ContactPoint2D& contact) {
    if (!enemyMovement || !enemyMovement->CanRepath()) return;
    targetPoint = SidestepAlongWall(contact, *enemyMovement);
    MoveToTargetPoint();
    // Set last because MoveToTargetPoint may engage when the enemy is at its slot; the sidestep is
    // walked as roaming either way.
    SetState(State::ROAMING);
}

/*
 * Decides what an attack does about its target: strike at once, turn round, shift the player the
 * short distance needed, or run there first. StartAutoAim tries these in that order by probing hit
 * boxes in front and behind, and answers whether the attack goes on or is cancelled for a walk. A
 * started walk sets isActive and listens for obstacle collisions; hitting an obstacle ends it and
 * may resume the attack. Whoever ends a walk must also detach that listener, which is why the ways
 * out pass through SetInactive or DetachListener.
 */
#include "player/AutoAimController.h"

#include <algorithm>

#include "combat/fighter/KnockUpController.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "core/settings/GlobalSettings.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/util/Log.h"
#include "player/Player.h"
#include "player/PlayerAction.h"

namespace {

using Request = AutoAimController::AutoAimInfo::RequestAction;

AutoAimController::AutoAimInfo Info(Request request) {
    AutoAimController::AutoAimInfo info;
    info.requestAction = request;
    return info;
}

engine::Vector2 Position(const engine::Component* c) {
    return c->transform()->position().xy();
}

}  // namespace

void AutoAimController::Awake() {
    if (!player) player = GetComponent<Player>();
}

void AutoAimController::OnDestroy() {
    DetachListener();
}

PlayerAction* AutoAimController::Action() const {
    return player ? player->playerAction() : nullptr;
}

// Picks the record whose box defines how far a walk target may be: the component's own one first,
// then the one named by the settings. A failed lookup is remembered like a good one, and with a
// null result Probe finds nobody, so no walk starts.
const AttackHitValues* AutoAimController::WalkProbe() {
    if (autoWalkHitValues) return autoWalkHitValues;
    const GlobalSettings* settings = GlobalSettings::Current();
    if (!settings)
        return AttackHitValues::Find(GlobalSettings::autoWalkHitValues().id, engine::DataRegistry::Main());
    // Looked up again only when the setting names another record.
    const std::string& id = settings->values.autoWalkHitValues.id;
    if (id != walkProbeId_) {
        walkProbeId_ = id;
        walkProbe_ = id.empty() ? nullptr : AttackHitValues::Find(id, engine::DataRegistry::Main());
    }
    return walkProbe_;
}

// --- The decision -----------------------------------------------------------------------------

AutoAimController::AutoAimInfo AutoAimController::StartAutoAim(
    const AttackHitValues* defaultAttackHitValues) {
    currentHitValues = defaultAttackHitValues;
    if (!player || !Action()) return Info(Request::CONTINUE_ATTACK);

    // The widened box holds the attack box, so a target inside the attack box is inside the widened
    // one: when the widened probe finds nobody, the attack-box probe of that side is skipped.
    const engine::Vector2 padding = GlobalSettings::autoAimPadding();
    // A negative padding, say x = -0.5, shrinks the box instead. An empty padded probe then proves
    // nothing about the attack box, so both attack-box probes must run regardless.
    const bool widens = padding.x >= 0.0f && padding.y >= 0.0f;
    HitBox* wideFront = CanAutoClipPrio(false);
    if ((wideFront || !widens) && CanHitDefaultPrio(false)) {
        SetInactive();
        return Info(Request::CONTINUE_ATTACK);
    }
    HitBox* wideBack = CanAutoClipPrio(true);
    // A priority target behind is worth a turn only after the front attack box came up empty.
    if (HitBox* behind = wideBack || !widens ? CanHitDefaultPrio(true) : nullptr) {
        player->FaceDestination(behind->transform()->position());
        SetInactive();
        return Info(Request::CONTINUE_ATTACK);
    }
    const engine::Vector2 from = Position(player.get());
    HitBox* clip = nullptr;
    // Front wins over back. If an obstacle bars both shifts, the decision falls through to the
    // other tags and then to the walk.
    if (wideFront && !IsBlocked(from, from + GetClippingOffset(wideFront)))
        clip = wideFront;
    else if (wideBack && !IsBlocked(from, from + GetClippingOffset(wideBack)))
        clip = wideBack;
    if (clip) {
        ClipToTarget(clip);
        SetInactive();
        return Info(Request::CONTINUE_ATTACK);
    }
    // Targets with the other tags count only in front and inside the plain attack box; the player
    // neither turns nor moves for them.
    if (CanHitDefaultOther()) {
        SetInactive();
        return Info(Request::CONTINUE_ATTACK);
    }
    HitBox* walkTarget = TryAutoWalk(false);
    if (!walkTarget) walkTarget = TryAutoWalk(true);
    if (!walkTarget) return Info(Request::CONTINUE_ATTACK);  // swings at the air
    // A walk already running keeps its target.
    if (!isActive) {
        MoveToTarget(walkTarget);
        isActive = true;
    }
    return Info(Request::CANCEL_ATTACK);
}

void AutoAimController::SetInactive() {
    isActive = false;
    DetachListener();
}

// Unlike SetInactive, this also halts the movement. The early return keeps it from idling a player
// who is moving for some other reason.
void AutoAimController::EndAutoWalk() {
    if (!isActive) return;
    engine::Log::Info("Disabling");
    SetInactive();
    if (CharacterMovement* m = player ? player->movement.get() : nullptr) m->Idle();
}

// --- Probes -----------------------------------------------------------------------------------

HitBox* AutoAimController::Probe(const AttackHitValues* hitValues, engine::Vector2 padding,
                                 const std::vector<std::string>& tags, bool back) {
    PlayerAction* action = Action();
    if (!hitValues || tags.empty() || !action) return nullptr;
    // The inequality works as an exclusive or: a flipped player probing backwards gives true !=
    // true, hence false, the unflipped side.
    const bool flipped = player->isFlipped != back;
    const engine::Vector3 origin = hitValues->GetWorldOrigin(player->transform()->position(), flipped);
    HitBox::HitOption option(hitValues, padding, origin, player.get(), true, false);
    if (!action->HasNonAllocProperties()) action->InitializeNonAllocProperties();
    HitBox::GetHitBoxesNonAlloc(action->collider2DNonAlloc, action->hitBoxesNonAlloc, option, tags);
    // Takes the first filled slot, not the nearest target. The arrays belong to the action and
    // serve all probes, so only the pointer is handed back.
    for (HitBox* h : action->hitBoxesNonAlloc)
        if (h) return h;
    return nullptr;
}

HitBox* AutoAimController::CanHitDefaultPrio(bool back) {
    return Probe(currentHitValues, engine::Vector2::zero(), priorityTags, back);
}

HitBox* AutoAimController::CanAutoClipPrio(bool back) {
    return Probe(currentHitValues, GlobalSettings::autoAimPadding() * 2.0f, priorityTags, back);
}

HitBox* AutoAimController::CanHitDefaultOther() {
    return Probe(currentHitValues, engine::Vector2::zero(), otherTags, false);
}

HitBox* AutoAimController::TryAutoWalk(bool back) {
    return Probe(WalkProbe(), engine::Vector2::zero(), priorityTags, back);
}

// --- Clipping ---------------------------------------------------------------------------------

engine::Vector2 AutoAimController::OffsetFor(const HitBox* hitBox, bool flipped) const {
    if (!hitBox || !currentHitValues || !player) return engine::Vector2::zero();
    const engine::Vector2 t = Position(hitBox);
    const engine::Vector2 o = currentHitValues->GetWorldOrigin(player->transform()->position(), flipped).xy();
    const engine::Vector2 half = currentHitValues->attackHitSize * 0.5f;
    // Finds the point of the attack box nearest to the target; the rest is the shift needed. With
    // the box centred at x = 2, half width 1 and the target at 3.5, the clamp gives 3 and the
    // offset is 0.5. A target inside yields zero. The hit size must not be negative, since clamp
    // needs its lower bound first.
    const engine::Vector2 c{std::clamp(t.x, o.x - half.x, o.x + half.x),
                            std::clamp(t.y, o.y - half.y, o.y + half.y)};
    return t - c;
}

engine::Vector2 AutoAimController::GetClippingOffset(const HitBox* hitBox) const {
    if (!hitBox || !player) return engine::Vector2::zero();
    const bool facesIt = player->IsFacingDirection(hitBox->transform()->position());
    // For a target behind, the box is mirrored as it will be after the turn, so the path tested by
    // IsBlocked matches the shift that ClipToTarget makes.
    return OffsetFor(hitBox, facesIt ? player->isFlipped : !player->isFlipped);
}

bool AutoAimController::IsBlocked(engine::Vector2 start, engine::Vector2 end) const {
    if (!player) return false;
    // Casting at 90% of the body leaves a margin: a hit box 1 wide sweeps as 0.9, 0.05 less on
    // each side.
    const engine::Vector2 size = player->hitBox ? player->hitBox->GetSize() * 0.9f : engine::Vector2::zero();
    const engine::Vector2 path = end - start;
    const engine::RaycastHit2D hit = engine::Physics2D::BoxCast(
        start, size, 0.0f, path.normalized(), path.magnitude(), engine::LayerMask::GetMask({"Obstacle"}));
    if (!hit) return false;
    engine::Log::Info("Blocked by: " + hit.collider->name());
    return true;
}

void AutoAimController::ClipToTarget(const HitBox* hitBox) {
    if (!hitBox || !player) return;
    player->FaceDestination(hitBox->transform()->position());
    // Computed after the turn, because the side of the attack box depends on isFlipped.
    const engine::Vector2 offset = OffsetFor(hitBox, player->isFlipped);
    engine::Transform* t = player->transform();
    const engine::Vector3 p = t->position();
    t->SetPosition({p.x + offset.x, p.y + offset.y, p.z});
}

// --- Auto-walk --------------------------------------------------------------------------------

void AutoAimController::MoveToTarget(const HitBox* hitBox) {
    CharacterMovement* movement = player ? player->movement.get() : nullptr;
    if (!hitBox || !movement) return;
    // Drops an earlier subscription first, so that one collision can't trigger the handler twice.
    DetachListener();
    listened_ = movement;
    listener_ = movement->OnObstacleCollided.Add(
        [this](const engine::ContactPoint2D& contact) { OnAutoWalkCollide(contact); }, this);
    // Taken once, so the run heads for where the target stands now and doesn't follow it.
    const engine::Vector3 target = hitBox->transform()->position();
    movement->SetTargetMovementDestination(target, MovementState::RUNNING);
    player->FaceDestination(target);
}

void AutoAimController::OnAutoWalkCollide(const engine::ContactPoint2D& contact) {
    engine::Log::Info(contact.collider ? contact.collider->name() : std::string("(no collider)"));
    // Detaching first makes the walk react to one contact only. The attack resumes last, once the
    // movement is idle, and only if no attack, flinch, fall, throw, death or airborne state stands
    // in its way.
    DetachListener();
    EndAutoWalk();
    PlayerAction* a = Action();
    CharacterMovement* m = player ? player->movement.get() : nullptr;
    if (!a || a->attackTimer > 0.0f || a->flinchTimer > 0.0f || a->downTimer > 0.0f ||
        a->thrownTimer > 0.0f || a->isDead)
        return;
    if (m && (m->isAirborne() || (m->knockUpController && m->knockUpController->isActive))) return;
    a->ContinueAttack();
}

void AutoAimController::DetachListener() {
    // Removal goes to the movement that was subscribed to, not the player's current one. Clearing
    // both fields makes repeated calls harmless.
    if (listened_ && listener_) listened_->OnObstacleCollided.Remove(listener_);
    listened_ = nullptr;
    listener_ = 0;
}

/*
 * Walks a pet's figure after its front target through three states. Update measures the gap and,
 * from Idle, calls Follow, which starts a delayed routine. Once that routine sets IsFollowing,
 * Update moves the figure until it is within reach and returns it to Idle.
 */
#include "progression/PetController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void PetController::SetFront(engine::Transform* front, float radius) {
    frontTransform = front;
    frontRadius = radius;
    if (!front) return;
    const engine::Vector3 p = front->position();
    transform()->SetPosition({p.x - radius, p.y, 0});
}

void PetController::Follow() {
    // A walking pet is left alone, while a wait already running is stopped and begun anew, so at
    // most one routine is pending.
    if (currentFollowState == FollowState::IsFollowing) return;
    currentFollowState = FollowState::WillFollow;
    StopRoutine(pending_);
    pending_ = StartRoutine(FollowAfterDelay());
}

void PetController::StopFollowing() {
    StopRoutine(pending_);
    currentFollowState = FollowState::Idle;
    if (animator) animator->SetTrigger("Idle");
}

engine::Routine PetController::FollowAfterDelay() {
    co_await engine::WaitForSeconds(followDelay);
    if (animator) animator->SetTrigger("Follow");
    currentFollowState = FollowState::IsFollowing;
}

void PetController::Update() {
    engine::Transform* front = frontTransform.get();
    if (!front) return;
    const engine::Vector2 here = transform()->position().xy();
    const engine::Vector2 target = front->position().xy();
    const float reach = frontRadius + bodyRadius;
    // Testing for Idle matters: calling Follow on each frame of the wait would restart the delay
    // endlessly. With radii 0.5 and 0.1 the pet stays put up to a distance of 0.6.
    if (currentFollowState == FollowState::Idle && engine::Vector2::Distance(here, target) > reach) Follow();

    // Worked out even while standing, because its x also tells which way to face; an equal x keeps
    // the last facing.
    const engine::Vector2 next =
        engine::Vector2::MoveTowards(here, target, speed * engine::Time::deltaTime());
    const bool following = currentFollowState == FollowState::IsFollowing;
    if ((following || DoFlipScaleWhileIdle) && next.x != here.x)
        transform()->SetLocalScale({next.x > here.x ? 1.0f : -1.0f, 1.0f, 1.0f});
    if (!following) return;
    transform()->SetPosition({next.x, next.y, 0});
    if (engine::Vector2::Distance(next, target) <= reach) {
        currentFollowState = FollowState::Idle;
        if (animator) animator->SetTrigger("Idle");
    }
}

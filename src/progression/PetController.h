#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

// The followed pet's figure: it keeps beside its front target (the klonder). Once the target is
// farther than frontRadius + bodyRadius it waits followDelay, then walks towards it at `speed`
// until it is that close again.
class PetController : public engine::Component {
public:
    enum class FollowState { Idle = 0, WillFollow = 1, IsFollowing = 2 };
    static constexpr float followDelay = 0.35f;

    engine::Ref<engine::Transform> frontTransform;
    engine::Ref<engine::Animator> animator;
    float frontRadius = 0.5f;
    float bodyRadius = 0.1f;
    float speed = 1.0f;
    FollowState currentFollowState = FollowState::Idle;
    bool DoFlipScaleWhileIdle = true;

    // Places the pet frontRadius units to the left of the front.
    void SetFront(engine::Transform* front, float radius);
    // Starts following now (after the delay).
    void Follow();
    void StopFollowing();
    void Update() override;

private:
    engine::Routine FollowAfterDelay();
    engine::RoutineHandle pending_;
};

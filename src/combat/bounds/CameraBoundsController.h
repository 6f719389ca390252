#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// The stage camera rig: follows a target, keeps the view inside the camera area, eases toward
// the goal on unscaled time and never trails it by more than maxDistanceFromTarget.
class CameraBoundsController : public engine::Component {
public:
    static engine::NewestInstance<CameraBoundsController> instance;

    engine::Ref<engine::Transform> targetTransform;  // may be none: the camera holds its goal
    engine::Ref<engine::Camera> cam;
    engine::Vector2 maxDistanceFromTarget{1.0f, 1.0f};
    float lerpSpeed = 0.5f;
    engine::Vector3 targetCamPos;

    void SetNewTarget(engine::Transform* newTarget);
    // This frame's goal, and the camera put on it at once.
    void InitializeCamera();
    // (2 x orthographic size x screen width / screen height, 2 x orthographic size).
    engine::Vector2 GetSize() const;
    engine::Vector2 size() const { return GetSize(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void ComputeGoal();
};

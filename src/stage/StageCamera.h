#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Camera;
}

// Static access to the stage camera for screen-edge signals and off-screen tests.
class StageCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;
    // The first one created; a later one replaces it only once the first is gone.
    static engine::FirstInstance<StageCamera> instance;

    // Centred on the camera, (aspect x 2 x orthographic size, 2 x orthographic size, 1000).
    // Empty without a stage camera.
    static engine::Bounds GetBounds();
    static float GetDistance(engine::Vector2 worldPos);
    static engine::Vector2 GetViewPortPoint(engine::Vector3 worldPosition, bool clampToViewPort);
    static engine::Vector2 Clamp(engine::Vector2 orig, engine::Vector2 min, engine::Vector2 max);
    static engine::Vector2 ViewportPointToCanvasPosition(engine::Vector2 viewportPoint,
                                                         engine::Vector2 canvasSize);

    void Awake() override;
};

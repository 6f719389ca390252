#pragma once
#include "engine/core/Component.h"
#include "engine/util/Math.h"

namespace engine {
class Camera;
}
struct TouchRecord;

// A tap or attack mark: shown at the touch's anchor (where the anchor was dragged to, not where
// the finger came down), moved by a random offset and turned by a random angle.
class TapResponse : public engine::Component {
public:
    engine::Vector2 minRandom;
    engine::Vector2 maxRandom;
    float minRotation = 0.0f;
    float maxRotation = 0.0f;

    // Nothing without a main camera.
    void Show(const TouchRecord& record);
    // A turn of zRotation degrees about the screen axis.
    void SetRotation(float zRotation);
};

// The camera marks are placed through: the main one, else the first camera drawing; none
// without a camera.
engine::Camera* MarkCamera();
// Where that camera shows a screen point, at depth 1 in front of it; false without a camera.
bool ScreenToMarkWorld(engine::Vector2 screen, engine::Vector3& world);

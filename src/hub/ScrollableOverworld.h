#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Drags the hub map up and down with the primary pointer, clamped to the map's extent. One
// finger only, and not while a hub panel covers the map.
class ScrollableOverworld : public engine::Component {
public:
    engine::Ref<engine::Camera> overworldCamera;  // orthographic
    engine::Ref<engine::Transform> overworld;     // the map
    float minY = 0, maxY = 0;                     // the map's extent in world units
    float pointerDragStartY = 0;                  // the last pointer height in world units

    void Update() override;

    // A screen height in pixels as a height in world units about the camera's centre.
    float ToWorldHeight(float screenY) const;
    // The map's height kept within [-(maxY - size), -(size + minY)]; a map shorter than the view
    // rests at the lower bound.
    float ClampedHeight(float y) const;
};

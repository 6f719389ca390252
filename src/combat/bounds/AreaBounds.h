#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class BoxCollider2D;
}

// A fight area's play rectangle. The one switched on most recently is the active one; every
// mover clamps its position into it. Its object's position stands for the middle of the area.
class AreaBounds : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> bounds;
    static constexpr engine::Color gizmoColor{0.0f, 1.0f, 0.0f, 1.0f};
    static engine::NewestInstance<AreaBounds> activeAreaBounds;

    // The cached area, or the first active one in the scene when it is gone or switched off.
    static AreaBounds* GetActiveAreaBounds();
    // The position moved so that the fighter's box lies inside the active area (x only when
    // clampX). Unchanged without an active area or a collider. An area narrower than the box
    // gives the lower edge of the range.
    static engine::Vector2 ClampToBounds(engine::Vector2 position,
                                         const engine::BoxCollider2D* characterBounds, bool clampX);
    // The end of a straight move from origin to `direction` (a point), pulled back into the
    // area along the line of travel. A vertical move gives the clamped point.
    static engine::Vector2 ClampToBoundsDirection(engine::Vector2 origin, engine::Vector2 direction,
                                                  const engine::BoxCollider2D* characterBounds, bool clampX);
    // lo when v < lo, else hi when v > hi, else v; always lo when lo > hi.
    static float ClampStepwise(float v, float lo, float hi);

    // Logs "Min:{0} Max:{1} Center:{2}" and returns the collider's world box.
    engine::Bounds GetBounds() const;

    void Awake() override;
    void OnEnable() override;
};

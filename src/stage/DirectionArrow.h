#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

class PlayerController;

// The arrow under the fighter while a finger steers it: the base turns to the drag and the arrow
// sits further down it the longer the drag.
class DirectionArrow : public engine::Component {
public:
    engine::Ref<engine::Transform> arrowBaseTransform;
    engine::Ref<engine::Transform> arrowTransform;
    float arrowOffsetScale = 0.001f;  // world units per screen unit of drag
    engine::Ref<PlayerController> controller;

    // After the frame's updates: shown while the fighter lives, may move and a finger steers;
    // hidden otherwise.
    void LateUpdate() override;
    // direction: the drag in screen units.
    void SetArrowDirection(engine::Vector2 direction);

private:
    void Hide();
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
}

// The rectangle the camera's view may cover. Same activation rules as AreaBounds.
class CameraAreaBounds : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> bounds;
    static engine::NewestInstance<CameraAreaBounds> activeAreaBounds;

    static CameraAreaBounds* GetActiveAreaBounds();

    void Awake() override;
    void OnEnable() override;
};

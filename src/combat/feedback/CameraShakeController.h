#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// Shake and zoom triggers of the stage camera's state machine.
class CameraShakeController : public engine::Component {
public:
    // The last one created.
    static inline engine::NewestInstance<CameraShakeController> instance;

    engine::Ref<engine::Animator> animator;

    // Each sets its trigger ("shake", "zoom", "zoom in", "zoom out"); nothing without a controller.
    static void TryShake();
    static void TryZoomInstant();
    static void TryZoomIn();
    static void TryZoomOut();

    void Awake() override;
};

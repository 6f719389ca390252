#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Follows another transform's position, every frame or every physics step.
class LinkedPosition : public engine::Component {
public:
    engine::Ref<engine::Transform> linkedObject;
    bool followInFixedUpdate = false;
    bool keepZ = false;  // keep its own depth

    void Follow();
    void Update() override;
    void FixedUpdate() override;
};

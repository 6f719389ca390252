#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Lives only as long as another object: late in each frame, destroys its own object once the
// reference is gone (an unset reference counts as gone).
class LinkedExistence : public engine::Component {
public:
    engine::Ref<engine::GameObject> existenceReference;

    void LateUpdate() override;
};

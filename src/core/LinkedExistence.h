#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

// Lives only as long as another object: late in each frame, destroys its own object once the
// reference is gone (an unset reference counts as gone).
class LinkedExistence : public engine::Component {
public:
    engine::Ref<engine::GameObject> existenceReference;

    void LateUpdate() override;
};

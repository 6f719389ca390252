#pragma once
#include "engine/core/Component.h"

// Copies scene objects for animation events and buttons.
class Instantiator : public engine::Component {
public:
    // A copy under the object's parent, switched on. Null for no object.
    engine::GameObject* InstantiateTarget(engine::GameObject* object);
    // A copy at this component's world position with no rotation, under the object's parent, on.
    engine::GameObject* InstantiateTargetParented(engine::GameObject* object);
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Destroys a target object on demand (animation events, buttons, subclasses).
class Destroyer : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

    // Nothing when no target is set (or it is gone already).
    void DestroyTarget();

    KLONDERS_METHODS(Destroyer, engine::Component, {"DestroyTarget", &Destroyer::DestroyTarget})
};

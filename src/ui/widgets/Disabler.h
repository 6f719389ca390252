#pragma once
#include "engine/core/Component.h"

// Switches off or destroys its own object (bound to animation events and buttons).
class Disabler : public engine::Component {
public:
    void Disable();
    void DestroySelf();

    KLONDERS_METHODS(Disabler, engine::Component, {"Disable", &Disabler::Disable},
                     {"DestroySelf", &Disabler::DestroySelf})
};

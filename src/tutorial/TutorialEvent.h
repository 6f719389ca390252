#pragma once
#include "engine/core/Component.h"

namespace Tutorial {

// One step of a tutorial scene: a gate and an action. Activators try steps (the gate decides);
// a few callers run them outright.
class Event : public engine::Component {
public:
    // The gate. With no conditions placed on the step it always holds.
    virtual bool CheckConditions() const { return true; }
    // Activate when the gate holds.
    void TryActivate();
    // The step's action; the base only says in the developer log that it ran.
    virtual void Activate();
};

}  // namespace Tutorial

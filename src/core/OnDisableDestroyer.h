#pragma once
#include "core/Destroyer.h"

// Destroys its target whenever it is switched off (also when destroyed or unloaded).
class OnDisableDestroyer : public Destroyer {
public:
    void OnDisable() override;
};

#pragma once
#include "core/helpers/Destroyer.h"

// Destroys its target whenever it is switched off (also when destroyed or unloaded).
class OnDisableDestroyer : public Destroyer {
public:
    void OnDisable() override;
};

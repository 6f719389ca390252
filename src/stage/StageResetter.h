#pragma once
#include <string>

#include "engine/core/Component.h"

// Leaves the stage for the hub.
class StageResetter : public engine::Component {
public:
    // Unpaused at time scale 1, then "Over World" in place of every scene.
    void Reload();
    // The same for any destination: the pause flag is static and would freeze the next scene.
    static void LeaveStage(const std::string& sceneName);

    KLONDERS_METHODS(StageResetter, engine::Component, {"Reload", &StageResetter::Reload})
};

#pragma once
#include "engine/core/Component.h"

// Points the stage camera at this object or at the active klonder, from animations and scene
// events.
class CameraFocus : public engine::Component {
public:
    void Focus();
    void FocusPlayer();

    KLONDERS_METHODS(CameraFocus, engine::Component, {"Focus", &CameraFocus::Focus},
                     {"FocusPlayer", &CameraFocus::FocusPlayer})
};

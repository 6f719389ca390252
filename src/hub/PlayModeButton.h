#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// One of the play panel's four mode buttons: its lock overlay shows while the mode is locked.
class PlayModeButton : public engine::Component {
public:
    bool _unlocked = false;
    engine::Ref<engine::GameObject> _lockObject;

    void SetDisplay(bool unlocked);
    void UpdateDisplay();
};

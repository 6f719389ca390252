#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Back;

// The hub's side of the settings panel: while it is switched on, the hub header shows "SETTINGS"
// with a back button, and its back step (back to the play panel) is joined to the back button.
class SettingsMenu : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The settings screen's BackToPlayPanel.
    void BackStep();

private:
    engine::Ref<Back> joined_;  // the back button joined, left again when switched off
};

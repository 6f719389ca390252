#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

// The wipe of every saved record with a restart, behind a confirmation panel.
class ResetButton : public engine::Component {
public:
    static constexpr const char* CLEAN_SCENE_NAME = "Clean Scene";

    engine::Ref<engine::GameObject> resetPanel;  // the confirmation

    // Shows the confirmation.
    void ResetClick();
    // Clears the whole key-value store (data-folder files stay) and restarts through "Clean Scene".
    void ConfirmReset();

    // Once "Clean Scene" is in: every static state of the game reset, every object destroyed (the
    // persistent managers too), then build index 0 ("Initialization") loaded alone.
    static void Reload(engine::Scene scene, engine::LoadSceneMode mode);

    KLONDERS_METHODS(ResetButton, engine::Component, {"ResetClick", &ResetButton::ResetClick},
                     {"ConfirmReset", &ResetButton::ConfirmReset})

private:
    static inline engine::Event<engine::Scene, engine::LoadSceneMode>::Id reloadHook_ = 0;
};

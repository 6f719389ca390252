#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// Put on a UI button that the hardware back key should press. While switched on it is listed
// with the back-key listener, newest last.
class BackButtonHandler : public engine::Component {
public:
    // The button on the same object, taken when the handler starts.
    engine::Ref<engine::Button> _button;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Presses the button (every listener its click has) when its own interactable flag is set;
    // nothing before the handler has taken its button.
    void OnClick();
};

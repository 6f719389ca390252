#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// The battle screen's swap button with its cooldown fill.
class SwapButton : public engine::Component {
public:
    engine::Ref<engine::Button> buttonSwap;
    engine::Ref<engine::Image> cooldownImage;
    engine::Event<> OnSwapHandler;  // declared for listeners; never raised

    // Bound to the button.
    void Swap();
    // A living reserve, and the active klonder's controller allows swaps (resbakEnabled) and has
    // control, and the klonder holds at least 50 energy.
    bool CanShowButton() const;

    void Update() override;
    KLONDERS_METHODS(SwapButton, engine::Component, {"Swap", &SwapButton::Swap})
};

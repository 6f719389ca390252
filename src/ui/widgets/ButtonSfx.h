#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class ClipVolumeData;

// One sound on a clickable element, for its clicks and for scene and animation bindings.
class ButtonSfx : public engine::Component, public engine::IPointerClickHandler {
public:
    const ClipVolumeData* audioData = nullptr;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void Play();

    KLONDERS_METHODS(ButtonSfx, engine::Component, {"Play", &ButtonSfx::Play})
};

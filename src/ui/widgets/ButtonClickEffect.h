#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}
class ClipVolumeData;

// Sounds for a button's press, release and click, played through the one-shot player. Each plays
// only when set; a press and release that makes a click plays all three.
class ButtonClickEffect : public engine::Component {
public:
    engine::Ref<engine::Button> button;  // the button on the same object, taken when it starts
    const ClipVolumeData* pointerClickSfx = nullptr;
    const ClipVolumeData* pointerDownSfx = nullptr;
    const ClipVolumeData* pointerUpSfx = nullptr;

    // Wires the sounds: pointer-down and pointer-up entries on the object's event trigger (added
    // when missing) and a click listener on the button.
    void Start() override;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}
class ClipVolumeData;

// A number that counts up in its text (the victory screen's earned amounts): the caller writes the
// final number into the text and starts the effect; after a delay the text climbs from startCount
// to it, with a tick sound repeated once per clip length.
class TextCountingEffect : public engine::Component {
public:
    engine::Ref<engine::Text> text;  // the text on the same object, taken when created
    int startCount = 0;
    int targetCount = 0;        // read from the text when the effect starts
    float countingTime = 1.0f;  // s from startCount to the target; 0 or less shows the target at once
    float startDelay = 3.0f;    // s before counting starts
    const ClipVolumeData* clipVolumeData = nullptr;  // the tick; none counts silently

    void Awake() override;

    // Reads the text's number as the target, shows startCount and starts counting. A text that is
    // not a decimal integer is left as it was, with a warning.
    void StartCountEffect();

    KLONDERS_METHODS(TextCountingEffect, engine::Component,
                     {"StartCountEffect", &TextCountingEffect::StartCountEffect})

private:
    engine::Routine Counting();
    void Show(int count);
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Image;
}

// The full-screen tint above the stage view, coloured by the stage's section transitions. Made on
// first use from the "Fade Effect" template; it ends with its scene.
class FadeEffect : public engine::Component {
public:
    static constexpr const char* FADE_EFFECT_RESOURCES_PATH = "Fade Effect";
    // Drawn above the stage's world and below the battle screen's own canvases.
    static constexpr int kSortingOrder = 5;

    static engine::NewestInstance<FadeEffect> instance;

    engine::Ref<engine::Image> imageEffect;

    void Awake() override;

    // Makes the tint when there is none (the template, registered here with a plain full-screen
    // image unless the game registered its own), then sets its colour. A template without a
    // FadeEffect is reported once and the colour goes nowhere.
    static void SetEffectColor(engine::Color color);

    // The plain template: a screen-space canvas with one full-screen image, transparent, taking
    // no touches.
    static engine::GameObject* BuildDefaultTemplate();
};

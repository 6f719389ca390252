#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class CanvasGroup;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

// Coloured screen layers: the overlay above the scene, the underlay behind the fighters, a
// caption, and two tinted screen borders for the hit-point and stamina warnings. Visibility is
// the colour's alpha; nothing here switches the layers on.
class OverlayController : public engine::Component {
public:
    struct Borderlay {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        std::vector<engine::Ref<engine::Image>> images;

        void SetColor(engine::Color color) const;
    };

    // The last one created.
    static inline engine::NewestInstance<OverlayController> instance;

    engine::Ref<engine::SpriteRenderer> underlayRenderer;
    engine::Ref<engine::Image> overlayRenderer;
    engine::Ref<engine::Text> overlayText;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // not read
    Borderlay oneShotBorderlay;
    Borderlay borderlay;
    engine::AnimationCurve opacityCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    void ShowOverlay(engine::Color color);
    void ShowUnderlay(engine::Color color);
    void HideOverlay();
    void HideUnderlay();
    // The localised text of the term in the colour.
    void ShowOverlayText(const std::string& text, engine::Color color);
    // opacityCurve at intensity, held in [0, 1].
    float GetOpacity(float intensity) const;
    void ShowBorderlay(engine::Color color, float intensity);
    void ShowOneShotBorderlay(engine::Color color, float intensity, bool restartIfVisible);

    void Awake() override;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Keeps its rect fitted to a viewport whose size changes: by scaling the rect or by resizing it,
// to the best fit, shrinking only or growing only; maximizeX / maximizeY stretch that axis to fill.
class ResolutionRectAdjuster : public engine::Component {
public:
    enum class ResizingType { BEST_FIT = 0, SHRINK = 1, GROW = 2 };

    engine::Ref<engine::RectTransform> viewPort;
    engine::Ref<engine::RectTransform> _rectTransform;
    bool m_RunInEditMode = false;  // authoring only
    ResizingType resizingType = ResizingType::BEST_FIT;
    bool scaled = true;
    bool maximizeY = false;
    bool maximizeX = false;
    bool bothMax() const { return maximizeX && maximizeY; }

    bool _initialized = false;
    engine::Vector2 _originalSize;
    engine::Vector2 _originalScale{1, 1};
    engine::Vector2 _viewportSize;

    // The scale factor for a viewport of that size (1 where the original size is empty).
    float FitFactor(engine::Vector2 viewportSize) const;
    void FitToViewport(engine::Vector2 viewportSize);

    void Start() override;
    void LateUpdate() override;

private:
    void Initialize();
};

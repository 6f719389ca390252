/*
 * Refits the rect when the viewport's size differs from the last one seen. The original size is
 * captured on initialising and each fit is computed from it, so repeated fits don't add up. Until
 * a viewport is assigned, LateUpdate tries to initialise again.
 */
#include "ui/widgets/ResolutionRectAdjuster.h"

#include <algorithm>

#include "engine/util/Log.h"

void ResolutionRectAdjuster::Start() {
    Initialize();
}

void ResolutionRectAdjuster::Initialize() {
    engine::Log::Info("init");
    if (!viewPort) {
        engine::Log::Error("Unassigned reference \"viewport\" of " + name() + " \nUnable to initialize.");
        return;
    }
    _rectTransform = engine::RectTransform::From(transform());
    if (!_rectTransform) return;
    _originalSize = _rectTransform->rect().size();
    const engine::Vector3 s = _rectTransform->localScale();
    _originalScale = {s.x, s.y};
    // LateUpdate compares this with the rect's size, so where sizeDelta differs from it, as on a
    // stretched viewport, the first late update fits at once.
    _viewportSize = viewPort->sizeDelta();
    _initialized = true;
}

void ResolutionRectAdjuster::LateUpdate() {
    if (!_initialized) Initialize();
    if (!_initialized) return;
    const engine::Vector2 now = viewPort->rect().size();
    if (now == _viewportSize) return;
    _viewportSize = now;
    FitToViewport(now);
}

float ResolutionRectAdjuster::FitFactor(engine::Vector2 v) const {
    // An empty original rect has no ratio to keep.
    if (_originalSize.x <= 0 || _originalSize.y <= 0) return 1;
    // The smaller ratio keeps the whole rect inside: 400x200 in 800x300 gives min(1.5, 2) = 1.5.
    const float a = std::min(v.y / _originalSize.y, v.x / _originalSize.x);
    switch (resizingType) {
        case ResizingType::BEST_FIT:
            return a;
        case ResizingType::SHRINK:
            return a < 1 ? a : 1.0f;
        case ResizingType::GROW:
            return a > 1 ? a : 1.0f;
    }
    return 1;
}

void ResolutionRectAdjuster::FitToViewport(engine::Vector2 v) {
    if (!_rectTransform) return;
    const float a = FitFactor(v);
    const engine::Vector2 o = _originalSize;
    engine::Vector2 size;
    if (scaled && a > 0) {
        _rectTransform->SetLocalScale({a, a, a});
        // The scale multiplies the size afterwards, so a maximised axis is divided first: 800 /
        // 1.5 = 533 shows as 800.
        size = {maximizeX ? v.x / a : o.x, maximizeY ? v.y / a : o.y};
    } else {
        _rectTransform->SetLocalScale({1, 1, 1});
        size = {maximizeX ? v.x : o.x * a, maximizeY ? v.y : o.y * a};
    }
    _rectTransform->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
    _rectTransform->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
}

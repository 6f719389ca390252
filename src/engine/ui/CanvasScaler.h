#pragma once
#include "engine/core/Component.h"

namespace engine {

// Sets a root canvas's scale factor from the screen. ScaleWithScreenSize fits a reference resolution
// (1080 x 1920 by default): MatchWidthOrHeight blends the width and height ratios in log space by
// matchWidthOrHeight (0 width, 1 height, default 0.5), Expand takes the smaller ratio, Shrink the larger.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    float referencePixelsPerUnit = 100;

    float ScaleFactorFor(Vector2 screenSize) const;

private:
    // The last answer and what it was worked out from (asked for every root canvas every frame).
    struct Asked {
        Vector2 screen{-1, -1};
        ScaleMode uiScaleMode{};
        float scaleFactor = 0;
        Vector2 referenceResolution;
        ScreenMatchMode screenMatchMode{};
        float matchWidthOrHeight = 0;
        float answer = 1;
    };
    mutable Asked asked_;
    float Work(Vector2 screenSize) const;
};

}  // namespace engine

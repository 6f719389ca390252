#include <gtest/gtest.h>

#include "engine/ui/RectTransformMath.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// A screen-filling canvas rect at scale 1, centred on its pivot.
Rect CanvasRect(float w, float h) {
    return Rect(-w / 2, -h / 2, w, h);
}

}  // namespace

TEST(RectTransformMath, AnchorsAndPivotPlaceRectsAsWorkedByHand) {
    // Pinned to the top-right corner, 20 in and 30 down, 200 x 100.
    RectPlacement corner;
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.anchoredPosition = {-20, -30};
    corner.sizeDelta = {200, 100};
    // The lower half, stretched, inset 10 at the sides and 20 at top and bottom.
    RectPlacement band;
    band.anchorMin = {0, 0};
    band.anchorMax = {1, 0.5f};
    RectTransformMath::SetOffsetMin(band, {10, 20});
    RectTransformMath::SetOffsetMax(band, {-10, -20});

    // 1080 x 1920: corner anchor at (540, 960); the band's box is x -540..540, y -960..0.
    ExpectRect(RectTransformMath::RectInParent(CanvasRect(1080, 1920), corner), 320, 830, 200, 100);
    ExpectRect(RectTransformMath::RectInParent(CanvasRect(1080, 1920), band), -530, -940, 1060, 920);
    // 1080 x 2340: the corner follows the top edge, the band grows with the lower half.
    ExpectRect(RectTransformMath::RectInParent(CanvasRect(1080, 2340), corner), 320, 1040, 200, 100);
    ExpectRect(RectTransformMath::RectInParent(CanvasRect(1080, 2340), band), -530, -1150, 1060, 1130);
    // Local rect is relative to the pivot.
    ExpectRect(RectTransformMath::LocalRect(CanvasRect(1080, 1920), corner), -200, -100, 200, 100);
    ExpectRect(RectTransformMath::LocalRect(CanvasRect(1080, 1920), band), -530, -460, 1060, 920);
}

TEST(RectTransformMath, OffsetsAndSizeSettersKeepTheOtherEdge) {
    const Rect parent = CanvasRect(400, 400);
    RectPlacement p;
    p.pivot = {0.25f, 0.75f};
    p.anchoredPosition = {10, 20};
    p.sizeDelta = {100, 40};
    Rect before = RectTransformMath::RectInParent(parent, p);

    RectTransformMath::SetOffsetMax(p, RectTransformMath::OffsetMax(p) + Vector2(30, 5));
    Rect after = RectTransformMath::RectInParent(parent, p);
    EXPECT_NEAR(after.xMin(), before.xMin(), 1e-4f);
    EXPECT_NEAR(after.yMin(), before.yMin(), 1e-4f);
    EXPECT_NEAR(after.xMax(), before.xMax() + 30, 1e-4f);
    EXPECT_NEAR(after.yMax(), before.yMax() + 5, 1e-4f);

    RectPlacement stretch;
    stretch.anchorMin = {0, 0};
    stretch.anchorMax = {1, 1};
    stretch.sizeDelta = {0, 0};
    RectTransformMath::SetSizeWithCurrentAnchors(stretch, parent, RectAxis::Horizontal, 300);
    EXPECT_FLOAT_EQ(stretch.sizeDelta.x, -100);
    EXPECT_FLOAT_EQ(RectTransformMath::Size(parent, stretch).x, 300);

    RectPlacement edge;
    RectTransformMath::SetInsetAndSizeFromParentEdge(edge, RectEdge::Top, 15, 50);
    ExpectRect(RectTransformMath::RectInParent(parent, edge), -50, 135, 100, 50);  // top edge at 200 - 15
}

TEST(RectTransformMath, CanvasScaleMatchesWidthOrHeight) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Vector2 ref{1080, 1920};
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{1080, 2340}, 0.0f, 1.0f},               // width rules
        {{1080, 2340}, 1.0f, 2340.0f / 1920.0f},  // height rules
        {{2160, 960}, 0.5f, 1.0f},                // 2x wider, half as high: log-space blend
        {{0, 960}, 0.5f, 1.0f},                   // no screen yet
    };
    for (const auto& c : cases)
        EXPECT_NEAR(RectTransformMath::MatchWidthOrHeightScale(c.screen, ref, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

/*
 * Adds UI moves to a sequence that the caller owns and plays. Each tween drives a single y value
 * through a getter and setter pair and keeps the x value found at each step, so another tween may
 * move x at the same time.
 */
#include "hub/DropOpenTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace DropOpenTweens {

namespace {

constexpr float kSettleSeconds = 0.1f;

engine::Tween MoveY(engine::RectTransform* rect, float to, float seconds) {
    engine::Ref<engine::RectTransform> r = rect;
    // Both lambdas test the Ref on each call: a null one reads as 0 and is not written.
    return engine::Tween::To<float>([r] { return r ? r->anchoredPosition().y : 0.0f; },
                                    [r](float y) {
                                        if (r) r->SetAnchoredPosition({r->anchoredPosition().x, y});
                                    },
                                    to, seconds);
}

engine::Tween ResizeY(engine::RectTransform* rect, float to, float seconds) {
    engine::Ref<engine::RectTransform> r = rect;
    return engine::Tween::To<float>([r] { return r ? r->sizeDelta().y : 0.0f; },
                                    [r](float h) {
                                        if (r) r->SetSizeDelta({r->sizeDelta().x, h});
                                    },
                                    to, seconds);
}

}  // namespace

void AppendBounce(engine::Sequence& sequence, engine::RectTransform* rect, float rest, float maxBump,
                  float maxBumpTime, float minBump, float minBumpTime) {
    if (!rect) return;
    // With rest 100, maxBump 20 and minBump 5, y goes to 120, then 95, then 100.
    sequence.Append(MoveY(rect, rest + maxBump, maxBumpTime))
        .Append(MoveY(rect, rest - minBump, minBumpTime))
        .Append(MoveY(rect, rest, kSettleSeconds));
}

void AppendBorderMove(engine::Sequence& sequence, engine::RectTransform* border, float grow, float seconds) {
    if (!border) return;
    // Both targets are fixed when this is called, not when the sequence gets here. Height 200 at y
    // 50 with grow 100 ends at height 300 and y 0, so with a centred pivot the top edge stays at
    // 150.
    sequence.Append(ResizeY(border, border->sizeDelta().y + grow, seconds))
        .Join(MoveY(border, border->anchoredPosition().y - grow / 2, seconds));
}

}  // namespace DropOpenTweens

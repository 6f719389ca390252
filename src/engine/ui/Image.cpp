/*
 * Works out an image's layout size and the part of its rect that a fill covers. Sizes come from
 * the active sprite, so an override sprite takes precedence, and with no sprite the preferred size
 * is zero.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(const Sprite* s) {
    if (sprite_ == s) return;
    sprite_ = s;
    SetLayoutDirty();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

Vector2 Image::SpriteUiSize() const {
    const Sprite* s = activeSprite();
    if (!s) return {};
    // Sliced and tiled images ask only for room for their borders: 10 left and 6 right give a
    // preferred width of 16.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return {s->borderLeft + s->borderRight, s->borderBottom + s->borderTop};
    return s->size * s->pixelsPerUnit;
}

float Image::preferredWidth() const {
    return SpriteUiSize().x;
}
float Image::preferredHeight() const {
    return SpriteUiSize().y;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Sprite* s = activeSprite();
    if (!rt || !s) return;
    // Joining the anchors makes sizeDelta the whole size instead of an addition to a stretched
    // span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(s->size * s->pixelsPerUnit);
}

Rect Image::FilledLocalRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    if (type_ != Type::Filled) return r;
    if (fillMethod_ == FillMethod::Horizontal) {
        float w = r.width * fillAmount_;
        // Origin 1 keeps the right edge fixed: width 200 at 0.25 shows the last 50.
        return Rect(fillOrigin_ == 1 ? r.xMax() - w : r.x, r.y, w, r.height);
    }
    if (fillMethod_ == FillMethod::Vertical) {
        float h = r.height * fillAmount_;
        return Rect(r.x, fillOrigin_ == 1 ? r.yMax() - h : r.y, r.width, h);
    }
    return r;
}

}  // namespace engine

/*
 * Turns pointer positions into a value and the value into anchors. A press or drag goes through
 * UpdateDrag to a 0..1 share of the range, then through SetNormalizedValue to Set. Set clamps,
 * stores, moves the rects and notifies in that order, so listeners already see the new value and
 * visuals.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// The bounds are sorted, so a minimum above the maximum still works. NaN becomes the minimum,
// since it would otherwise pass the equality test in Set as a change each time. With 0..10 and
// whole numbers, 3.7 gives 4.
float Slider::ClampValue(float v) const {
    if (std::isnan(v)) v = minValue_;
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, v));
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Set returns early when the value still fits, but its share of the range has changed, hence
    // the separate UpdateVisuals. Raising the minimum of 0..10 to 4 keeps a value of 5 but takes
    // its share from 0.5 to about 0.17.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

// At a share of 0.25, LeftToRight fills 0 to 0.25 with the handle at 0.25, while RightToLeft fills
// 0.75 to 1 with the handle at 0.75. Anchors on the other axis are kept.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        (a == 0 ? mn.x : mn.y) = reverse() ? 1 - n : 0;
        (a == 0 ? mx.x : mx.y) = reverse() ? 1 : n;
        fill->SetAnchorMin(mn);
        fill->SetAnchorMax(mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
        float at = reverse() ? 1 - n : n;
        (a == 0 ? mn.x : mn.y) = at;
        (a == 0 ? mx.x : mx.y) = at;
        handle->SetAnchorMin(mn);
        handle->SetAnchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& d) {
    // The area the value runs along: the handle's parent, else the fill's parent.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRectTransform();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRectTransform();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, d.position, local)) return;
    Rect r = area->rect();
    const int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With r.x at -100 and a width of 200, a local x of -50 gives 50 / 200 = 0.25, or 0.75 once
    // reversed.
    float t = Mathf::Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& d) {
    Selectable::OnPointerDown(d);
    if (d.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(d);
}

void Slider::OnDrag(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(d);
}

void Slider::OnInitializePotentialDrag(PointerEventData& d) {
    d.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so onValueChanged is not raised on enabling.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace engine

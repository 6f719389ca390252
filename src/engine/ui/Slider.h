/*
 * Declares a control that holds one number in a range and shows it by moving the anchors of two
 * optional rects. The public setters for the value and the range go through Set, so clamping,
 * rounding and change detection happen in one place.
 */
#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A value between minValue and maxValue (0..1 by default) set by pressing or dragging along its
// fill or handle area. The fill rect's anchors and the handle's anchors follow the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // Names the way the value grows. axis() and reverse() split it into a coordinate and a flip,
    // and the rest of the code uses just those two.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Either rect may be null and is then skipped. Pointer input needs at least one of them with a
    // parent rect, as that parent is the area measured.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Raised only when the stored value changes, which includes a new bound or rounding moving it.
    UIEvent<float> onValueChanged;

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    // Takes a share of the range: 0.25 in 20..60 sets 30.
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateDrag(const PointerEventData& eventData);
    bool reverse() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }

    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0, maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine

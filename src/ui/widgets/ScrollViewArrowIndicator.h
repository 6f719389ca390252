#pragma once
#include "core/rules/Condition.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Shows an arrow while a list is taller than its view and its scroll position (0 to 1) meets the
// condition.
class ScrollViewArrowIndicator : public engine::Component {
public:
    engine::Ref<engine::RectTransform> referenceContent;
    engine::Ref<engine::GameObject> displayObject;
    Condition conditionToShow;
    float viewSizeHeight = 500;
    bool isVisible = true;

    // Bound to the list's scroll position.
    void OnValueChange(float value);

    void Start() override;
    void LateUpdate() override;

    KLONDERS_METHODS(ScrollViewArrowIndicator, engine::Component,
                     {"OnValueChange", &ScrollViewArrowIndicator::OnValueChange})

private:
    float ContentHeight() const;
};

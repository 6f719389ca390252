/*
 * Decides from height and scroll position whether an arrow shows, and applies it in LateUpdate
 * only when the object's state differs. Content that fits its view hides the arrow whatever the
 * condition says.
 */
#include "ui/widgets/ScrollViewArrowIndicator.h"

float ScrollViewArrowIndicator::ContentHeight() const {
    return referenceContent ? referenceContent->rect().height : 0.0f;
}

void ScrollViewArrowIndicator::Start() {
    isVisible = ContentHeight() > viewSizeHeight;
}

void ScrollViewArrowIndicator::OnValueChange(float value) {
    if (viewSizeHeight >= ContentHeight())
        isVisible = false;
    else
        isVisible = conditionToShow.IsSatisfied(value);
}

void ScrollViewArrowIndicator::LateUpdate() {
    if (displayObject && displayObject->activeSelf() != isVisible) displayObject->SetActive(isVisible);
}

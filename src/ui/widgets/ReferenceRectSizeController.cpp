/*
 * Reads both sizes before writing, so an axis that isn't copied keeps its own size; without a
 * reference the rect is left alone.
 */
#include "ui/widgets/ReferenceRectSizeController.h"

void ReferenceRectSizeController::LateUpdate() {
    if (!reference) return;
    if (!myRect) myRect = engine::RectTransform::From(transform());
    if (!myRect) return;
    const engine::Rect own = myRect->rect();
    const engine::Rect ref = reference->rect();
    myRect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, copyX ? ref.width : own.width);
    myRect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, copyY ? ref.height : own.height);
}

/*
 * Marks the canvas dirty when the mask goes on or off; a change of showMaskGraphic marks just its
 * own transform.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/Canvas.h"

namespace engine {

void Mask::SetShowMaskGraphic(bool on) {
    if (on == showMaskGraphic_) return;
    showMaskGraphic_ = on;
    if (Transform* t = transform()) t->MarkUi(Transform::kUiSelf);
}

void Mask::OnEnable() {
    Canvas::MarkDirty();
}
void Mask::OnDisable() {
    Canvas::MarkDirty();
}

}  // namespace engine

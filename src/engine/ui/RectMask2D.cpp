/*
 * Marks the canvas dirty whenever the mask is enabled or disabled.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/Canvas.h"

namespace engine {

void RectMask2D::OnEnable() {
    Canvas::MarkDirty();
}
void RectMask2D::OnDisable() {
    Canvas::MarkDirty();
}

}  // namespace engine

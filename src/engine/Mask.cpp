/*
 * Marks the canvas dirty each time a mask is enabled or disabled.
 */
#include "engine/Mask.h"

#include "engine/Canvas.h"

namespace engine {

void Mask::OnEnable() { Canvas::MarkDirty(); }
void Mask::OnDisable() { Canvas::MarkDirty(); }

}  // namespace engine

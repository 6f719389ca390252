#include "engine/ui/Mask.h"

#include "engine/ui/Canvas.h"

namespace engine {

void Mask::OnEnable() {
    Canvas::MarkDirty();
}
void Mask::OnDisable() {
    Canvas::MarkDirty();
}

}  // namespace engine

/*
 * Shifts objects by a share of the view's offset from this controller.
 */
#include "stage/ParallaxController.h"

void ParallaxController::ParallaxObject::Move(engine::Vector3 ref) const {
    if (!transform) return;
    const engine::Vector3 p = transform->position();
    const float y = keepY ? p.y : intensity.y * ref.y + offset.y;
    // With intensity 0.5 and offset 1, a view 10 to the right puts x at 6.
    transform->SetPosition({intensity.x * ref.x + offset.x, y, p.z});
}

void ParallaxController::LateUpdate() {
    if (!isActive || !referenceView) return;
    const engine::Vector3 ref = referenceView->position() - transform()->position();
    for (const ParallaxObject& o : objects) o.Move(ref);
}

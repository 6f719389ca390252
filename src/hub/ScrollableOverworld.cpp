/*
 * Adds the pointer's movement since the last handled frame to the map's local height, in world
 * units, and clamps the result.
 */
#include "hub/ScrollableOverworld.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "ui/screens/PanelsManager.h"

float ScrollableOverworld::ToWorldHeight(float screenY) const {
    const float half = overworldCamera ? overworldCamera->pixelHeight() / 2.0f : 0.0f;
    if (half <= 0) return 0;
    // With a camera 1000 pixels high and size 5, screenY 750 gives (750 - 500) * 5 / 500 = 2.5.
    return (screenY - half) * overworldCamera->orthographicSize / half;
}

float ScrollableOverworld::ClampedHeight(float y) const {
    const float size = overworldCamera ? overworldCamera->orthographicSize : 0.0f;
    // With minY -20, maxY 20 and size 5 the range is -15 to 15, so a height of 18 becomes 15.
    const float low = -(maxY - size), high = -(size + minY);
    return std::max(low, std::min(y, high));
}

void ScrollableOverworld::Update() {
    if (!overworld || !overworldCamera) return;
    if (engine::Input::touchCount() > 1 || PanelsManager::HasVisibleMenu()) return;
    const float y = ToWorldHeight(engine::Input::mousePosition().y);
    if (engine::Input::GetMouseButtonDown(0)) {
        pointerDragStartY = y;
    } else if (engine::Input::GetMouseButton(0)) {
        const engine::Vector3 at = overworld->localPosition();
        overworld->SetLocalPosition({0, ClampedHeight(at.y + y - pointerDragStartY), 0});
        // Moved along on each dragged frame, so the next difference holds only the new movement.
        pointerDragStartY = y;
    }
}

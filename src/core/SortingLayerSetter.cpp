/*
 * Copies the layer name and order onto the object's renderer once, at start; without a renderer
 * nothing happens.
 */
#include "core/SortingLayerSetter.h"

#include "engine/Renderer.h"

void SortingLayerSetter::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    renderer->sortingLayerName = sortingLayerName;
    renderer->sortingOrder = sortingOrder;
}

/*
 * Writes the layer name and order to the object's renderer once, in Start; later field changes are
 * not carried over.
 */
#include "core/helpers/SortingLayerSetter.h"

#include "engine/render/Renderer.h"

void SortingLayerSetter::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    renderer->sortingLayerName = sortingLayerName;
    renderer->sortingOrder = sortingOrder;
}

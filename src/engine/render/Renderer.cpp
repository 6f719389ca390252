/*
 * Places renderers in the world and puts them in draw order. CollectForDrawing asks each enabled
 * renderer for its DrawKey, sorts on those keys and returns the bare pointers. Subclasses give
 * their box through LocalRectBounds, while the base box is a point at the object's position.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"

namespace engine {

int Renderer::sortingLayerID() const {
    return SortingLayers::IndexOf(sortingLayerName);
}

Bounds Renderer::bounds() const {
    return Bounds(transform()->position(), Vector3::zero());
}

// All four corners are transformed because rotation can make any of them the extreme one: a
// centred square turned 45 degrees would get a box of zero width from two opposite corners.
Bounds Renderer::LocalRectBounds(const Rect& r) const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    Bounds b(m.MultiplyPoint({r.xMin(), r.yMin(), 0}), Vector3::zero());
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMin(), 0}));
    b.Encapsulate(m.MultiplyPoint({r.xMin(), r.yMax(), 0}));
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
    return b;
}

DrawKey Renderer::drawKey(std::uint64_t sequence) const {
    return DrawKey{sortingLayerID(), sortingOrder, transform()->position().z, sequence};
}

std::vector<Renderer*> Renderer::CollectForDrawing() {
    std::vector<Renderer*> all = FindObjectsOfType<Renderer>();
    std::vector<std::pair<Renderer*, DrawKey>> keyed;
    keyed.reserve(all.size());
    // Numbers only the enabled renderers, in found order, so no two keys are equal.
    std::uint64_t seq = 0;
    for (Renderer* r : all)
        if (r->enabled()) keyed.emplace_back(r, r->drawKey(seq++));
    DrawOrder::Sort(keyed, [](const std::pair<Renderer*, DrawKey>& p) -> const DrawKey& { return p.second; });
    std::vector<Renderer*> out;
    out.reserve(keyed.size());
    for (auto& p : keyed) out.push_back(p.first);
    return out;
}

}  // namespace engine

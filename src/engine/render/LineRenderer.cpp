/*
 * Stores a polyline's points and works out their world positions, the width and colour along the
 * line, and a box around it all.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Clamped before the cast, as a negative count would turn into an enormous size.
    positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range (" +
                     std::to_string(positionCount()) + " points)");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer.GetPosition: index " + std::to_string(index) + " out of range (" +
                     std::to_string(positionCount()) + " points)");
        return {};
    }
    return positions_[static_cast<std::size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    // In local mode a bad index gives the object's own position, because GetPosition's zero is
    // still transformed.
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const {
    // Widths 1 and 3 with multiplier 2 give 4 at t = 0.5.
    return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
    return Color::Lerp(startColor, endColor, t);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Renderer::bounds();
    Bounds b(WorldPosition(0), Vector3::zero());
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    // Extents are half sizes, so half the widest width is added: a width of 4 pads each side by 2.
    float pad = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    b.extents = b.extents + Vector3(pad, pad, 0);
    return b;
}

}  // namespace engine

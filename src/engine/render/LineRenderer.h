#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A polyline with a width and a colour running from its first point to its last.
class LineRenderer : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;  // false: points are in the object's local space
    bool loop = false;          // joins the last point back to the first

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    // Out-of-range indexes are ignored (set) or give zero (get), with a warning.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    Vector3 WorldPosition(int index) const;
    // Width and colour at a fraction 0..1 along the line.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;
    Bounds bounds() const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine

#include "combat/bounds/AreaBounds.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/util/Log.h"

engine::NewestInstance<AreaBounds> AreaBounds::activeAreaBounds;

void AreaBounds::Awake() {
    if (!bounds) bounds = GetComponent<engine::BoxCollider2D>();
}

// The area switched on most recently is the one in play.
void AreaBounds::OnEnable() {
    activeAreaBounds.Claim(this);
}

AreaBounds* AreaBounds::GetActiveAreaBounds() {
    AreaBounds* active = activeAreaBounds.get();
    if (!active || !active->gameObject()->activeInHierarchy()) {
        active = FindObjectOfType<AreaBounds>();
        activeAreaBounds = active;
    }
    return active;
}

float AreaBounds::ClampStepwise(float v, float lo, float hi) {
    // A range turned inside out (an area narrower than the box) always gives its lower edge;
    // taking hi for points past lo would make a clamped fighter jump between the two edges
    // on every clamp.
    if (lo > hi) return lo;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

engine::Vector2 AreaBounds::ClampToBounds(engine::Vector2 position,
                                          const engine::BoxCollider2D* characterBounds, bool clampX) {
    AreaBounds* area = GetActiveAreaBounds();
    if (!area || !area->bounds || !characterBounds) return position;
    const engine::Bounds box = area->bounds->bounds();
    const engine::Vector3 mn = box.min(), mx = box.max();
    const engine::Vector2 size = characterBounds->size();
    const engine::Vector2 offset = characterBounds->offset();
    engine::Vector2 out = position;
    if (clampX)
        out.x = ClampStepwise(position.x, mn.x + size.x * 0.5f - offset.x, mx.x - size.x * 0.5f - offset.x);
    out.y = ClampStepwise(position.y, mn.y + size.y * 0.5f - offset.y, mx.y - size.y * 0.5f - offset.y);
    return out;
}

engine::Vector2 AreaBounds::ClampToBoundsDirection(engine::Vector2 origin, engine::Vector2 direction,
                                                   const engine::BoxCollider2D* characterBounds,
                                                   bool clampX) {
    if (!GetActiveAreaBounds()) return direction;
    const engine::Vector2 c = ClampToBounds(direction, characterBounds, clampX);
    if (c.x == direction.x && c.y == direction.y) return direction;
    // Walk back along the segment from its end to the first point whose clamped axes agree;
    // no slope is taken, so horizontal and vertical moves are plain cases.
    const engine::Vector2 d = direction - origin;
    float t = 1.0f;
    if (c.x != direction.x && d.x != 0.0f) t = std::min(t, (c.x - origin.x) / d.x);
    if (c.y != direction.y && d.y != 0.0f) t = std::min(t, (c.y - origin.y) / d.y);
    if (t < 0.0f) return c;  // the move starts outside the area: only the clamped point is inside
    engine::Vector2 p = origin + d * t;
    // An axis the move does not travel along is clamped on its own.
    if (d.x == 0.0f) p.x = c.x;
    if (d.y == 0.0f) p.y = c.y;
    return p;
}

engine::Bounds AreaBounds::GetBounds() const {
    if (!bounds) return {};
    const engine::Bounds box = bounds->bounds();
    engine::Log::Info("Min:" + box.min().xy().ToString() + " Max:" + box.max().xy().ToString() +
                      " Center:" + box.center.xy().ToString());
    return box;
}

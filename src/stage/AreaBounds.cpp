#include "stage/AreaBounds.h"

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
    const float dx = direction.x - origin.x;
    // A vertical move has no slope; the clamped point lies on its line already.
    if (dx == 0.0f) return c;
    const float m = (direction.y - origin.y) / dx;
    const float b = origin.y - m * origin.x;
    const engine::Vector2 p1{c.x, b + m * c.x};
    // A horizontal move meets the clamped y nowhere (or everywhere): only P1 is on its line.
    if (m == 0.0f) return p1;
    const engine::Vector2 p2{(c.y - b) / m, c.y};
    return engine::Vector2::Distance(p1, origin) < engine::Vector2::Distance(p2, origin) ? p1 : p2;
}

engine::Bounds AreaBounds::GetBounds() const {
    if (!bounds) return {};
    const engine::Bounds box = bounds->bounds();
    engine::Log::Info("Min:" + box.min().xy().ToString() + " Max:" + box.max().xy().ToString() +
                      " Center:" + box.center.xy().ToString());
    return box;
}

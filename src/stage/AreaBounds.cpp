#include "stage/AreaBounds.h"

engine::Ref<AreaBounds> AreaBounds::activeAreaBounds;

AreaBounds* AreaBounds::GetActiveAreaBounds() { return nullptr; }
engine::Vector2 AreaBounds::ClampToBounds(engine::Vector2 position, const engine::BoxCollider2D*, bool) {
    return position;
}
engine::Vector2 AreaBounds::ClampToBoundsDirection(engine::Vector2, engine::Vector2 direction,
                                                   const engine::BoxCollider2D*, bool) {
    return direction;
}
float AreaBounds::ClampStepwise(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
engine::Bounds AreaBounds::GetBounds() const { return {}; }
void AreaBounds::Awake() {}
void AreaBounds::OnEnable() {}

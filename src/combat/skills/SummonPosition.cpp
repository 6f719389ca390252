/*
 * Picks a place by the rule in type: GetPosition calls that rule's method and sets z to 0. Each
 * call draws its random values afresh, so a skill that asks once per summon spreads its summons
 * out.
 */
#include "combat/skills/SummonPosition.h"

#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/KlonderInPlay.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"

using engine::Vector2;

namespace {

// Uniform in [lo, hi]; the middle when the range is inverted (an inset wider than the area).
float InsetRange(float lo, float hi) {
    // For an area from 0 to 10 and an inset of 6 the bounds arrive as 6 and 4, and the result is
    // 5.
    return lo <= hi ? engine::Random::Range(lo, hi) : (lo + hi) * 0.5f;
}

}  // namespace

float SummonPosition::SpacingX() const {
    return engine::Random::Range(minSpacing.x, maxSpacing.x);
}

float SummonPosition::SpacingY() const {
    return engine::Random::Range(minSpacing.y, maxSpacing.y);
}

engine::Vector3 SummonPosition::GetPosition() {
    Vector2 p;
    switch (type) {
        case PositionType::RANDOM_IN_BOUNDS:
            p = GetRandomInBounds();
            break;
        case PositionType::RANDOM_OUT_BOUNDS:
            p = GetRandomOutBounds();
            break;
        case PositionType::RANDOM_DEFINED_POINTS:
            p = GetRandomDefinedPoint();
            break;
        case PositionType::TARGET_PLAYER:
            p = GetTargetPlayerPos();
            break;
    }
    return engine::Vector3(p.x, p.y, 0.0f);
}

Vector2 SummonPosition::GetRandomInBounds() {
    const float sx = SpacingX();
    const float sy = SpacingY();
    const AreaBounds* area = AreaBounds::GetActiveAreaBounds();
    if (!area) return {};
    const engine::Bounds b = area->GetBounds();
    // lo + hi halves to the centre: an inset past the middle stays on the centre line.
    const float x = InsetRange(b.min().x + sx, b.max().x - sx);
    const float y = InsetRange(b.min().y + sy, b.max().y - sy);
    return {x, y};
}

Vector2 SummonPosition::GetRandomOutBounds() {
    const bool right = engine::Random::Range(0, 2) == 1;
    // Drawn before the area is tested, so a missing area uses up as many random values as a
    // present one.
    const float sx = SpacingX();
    const float sy = SpacingY();
    const AreaBounds* area = AreaBounds::GetActiveAreaBounds();
    if (!area) return {};
    const engine::Bounds b = area->GetBounds();
    // For edges at -5 and 5 and sx 1, x is 6 on the right and -6 on the left; sy is not mirrored.
    return {right ? b.max().x + sx : b.min().x - sx, b.center.y + sy};
}

Vector2 SummonPosition::GetRandomDefinedPoint() {
    // An empty list has no index to draw.
    if (points.empty()) return {};
    const engine::Transform* point =
        points[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size())))].get();
    const float sx = SpacingX();
    const float sy = SpacingY();
    // A listed point may be empty; the result is then the plain origin, without the spacing.
    if (!point) return {};
    return point->position().xy() + Vector2{sx, sy};
}

Vector2 SummonPosition::GetTargetPlayerPos() {
    const float sx = SpacingX();
    const float sy = SpacingY();
    const Character* player = KlonderInPlay::Get();
    if (!player) return {};
    float dx = sx + offset.x;
    const float dy = sy + offset.y;
    // Spacing and offset are mirrored together, and on x only: 0.2 + 0.8 puts the place 1 to the
    // right, or 1 to the left when flipped.
    if (isFacingRelevant && player->isFlipped) dx = -dx;
    return player->transform()->position().xy() + Vector2{dx, dy};
}

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Transform;
}

// Where a summoned object appears. Each rule draws a spacing (sx, sy), each part uniform between
// minSpacing and maxSpacing, and uses it its own way:
//   RANDOM_IN_BOUNDS       anywhere in the active play area, kept the spacing away from its edges
//                          (draws sx, sy, x, y); an inset wider than half the area gives the
//                          area's centre on that axis
//   RANDOM_OUT_BOUNDS      just outside the area's left or right edge, sx beyond it, at its
//                          vertical centre + sy (draws the side, sx, sy)
//   RANDOM_DEFINED_POINTS  one of `points` + (sx, sy) (draws the point, sx, sy)
//   TARGET_PLAYER          the klonder in play + (sx, sy) + offset, mirrored with
//                          isFacingRelevant when it faces left
// Without an area, a point or a klonder (as the rule needs) the place is the origin.
class SummonPosition : public engine::Component {
public:
    enum class PositionType : int {
        RANDOM_IN_BOUNDS = 0,
        RANDOM_OUT_BOUNDS = 1,
        RANDOM_DEFINED_POINTS = 2,
        TARGET_PLAYER = 3
    };

    PositionType type = PositionType::RANDOM_OUT_BOUNDS;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::Vector2 offset;
    bool isFacingRelevant = false;
    bool clampX = false;  // kept with the rule; no rule reads them
    bool clampY = false;
    engine::Vector2 minSpacing;
    engine::Vector2 maxSpacing;

    bool isBoundType() const {
        return type == PositionType::RANDOM_IN_BOUNDS || type == PositionType::RANDOM_OUT_BOUNDS;
    }
    bool isInBound() const {
        return type == PositionType::RANDOM_IN_BOUNDS || type == PositionType::RANDOM_DEFINED_POINTS;
    }

    // The rule's place, z 0; the origin for a type outside the four.
    engine::Vector3 GetPosition();
    engine::Vector2 GetRandomInBounds();
    engine::Vector2 GetRandomOutBounds();
    engine::Vector2 GetRandomDefinedPoint();
    engine::Vector2 GetTargetPlayerPos();

private:
    float SpacingX() const;
    float SpacingY() const;
};

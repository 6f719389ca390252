#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/util/Math.h"

class AttackHitValues;

// Editor overlay of an attack definition's box: the four edges, in red, around GetWorldOrigin of
// the object's position for the facing of the fighter above it.
class AttackHitVisualizer : public engine::Component {
public:
    static constexpr engine::Color kColor{1.0f, 0.0f, 0.0f, 1.0f};

    const AttackHitValues* attackHitValues = nullptr;
    bool isFlipped = false;

    // Reads the facing into isFlipped and gives the box corners (bottom-left, bottom-right,
    // top-right, top-left); all at the object's position without a definition.
    std::array<engine::Vector3, 4> GetCorners();
};

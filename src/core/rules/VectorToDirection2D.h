#pragma once
#include "core/rules/Direction2D.h"
#include "engine/util/Math.h"

// Reduces a vector to one of four directions and back.
class VectorToDirection2D {
public:
    // Vertical only when |y| is strictly larger than |x|: diagonals and the zero vector count as
    // horizontal, and zero gives LEFT.
    static Direction2D Convert(engine::Vector2 vector);
    // Unit vector of the direction; any value outside the four gives the zero vector.
    static engine::Vector2 ToVector(Direction2D direction);
};

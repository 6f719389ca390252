/*
 * Compares the sizes of the two components and takes the sign of the larger one, so (3, -4) gives
 * DOWN, which ToVector turns back into a unit vector without the original length.
 */
#include "core/rules/VectorToDirection2D.h"

#include <cmath>

Direction2D VectorToDirection2D::Convert(engine::Vector2 vector) {
    if (std::fabs(vector.y) > std::fabs(vector.x))
        return vector.y > 0.0f ? Direction2D::UP : Direction2D::DOWN;
    return vector.x > 0.0f ? Direction2D::RIGHT : Direction2D::LEFT;
}

engine::Vector2 VectorToDirection2D::ToVector(Direction2D direction) {
    switch (direction) {
        case Direction2D::UP:
            return engine::Vector2::up();
        case Direction2D::DOWN:
            return engine::Vector2::down();
        case Direction2D::LEFT:
            return engine::Vector2::left();
        case Direction2D::RIGHT:
            return engine::Vector2::right();
    }
    return engine::Vector2::zero();
}

/*
 * Converts between directions and angles in degrees, and turns one angle toward another across the
 * seam where 360 meets 0.
 */
#include "core/rules/VectorRotationHelper.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kRad2Deg = 57.295776f;
constexpr float kPi = 3.1415927f;
}  // namespace

float VectorRotationHelper::GetRotation(engine::Vector2 direction) {
    return std::atan2(direction.y, direction.x) * kRad2Deg;
}

float VectorRotationHelper::GetRotationUnsigned(engine::Vector2 direction) {
    float angle = GetRotation(direction);
    // The modulo folds a tiny negative angle that rounds to 360 back to 0.
    if (angle < 0.0f) angle = std::fmod(angle + 360.0f, 360.0f);
    return angle;
}

float VectorRotationHelper::ToUnsigned(float angle) {
    return std::fmod(angle + 360.0f, 360.0f);
}

engine::Vector2 VectorRotationHelper::GetDirection(float angle) {
    float a = angle * kPi / 180.0f;
    return {std::cos(a), std::sin(a)};
}

engine::Vector2 VectorRotationHelper::GetDirection(float angle, bool horizontalFlip) {
    engine::Vector2 d = GetDirection(angle);
    if (horizontalFlip) d.x = -d.x;
    return d;
}

// Plain difference within one turn, not the shorter arc: 350 and 10 give 340. MoveTowards relies
// on that to see when crossing the seam is shorter.
float VectorRotationHelper::GetAngleDelta(float a, float b) {
    return std::fabs(std::fmod(a, 360.0f) - std::fmod(b, 360.0f));
}

float VectorRotationHelper::MoveTowards(float unsignedAngleFrom, float unsignedAngleTo, float maxDelta) {
    float current = std::fmod(unsignedAngleFrom, 360.0f);
    float target = std::fmod(unsignedAngleTo, 360.0f);
    // Shift both so the smaller sits at 0; then going "the other way" is just 0 -> 360.
    float m = std::min(current, target);
    current -= m;
    target -= m;
    // From 350 toward 10 by 15: m is 10, current 340, target 0. The gap is over 180, so target
    // becomes 360, moved is 355, and 725 mod 360 gives 5.
    if (GetAngleDelta(current, target) > 180.0f) {
        if (current == 0.0f)
            current = 360.0f;
        else
            target = 360.0f;
    }
    float moved = engine::Mathf::MoveTowards(current, target, maxDelta);
    return std::fmod(m + moved + 360.0f, 360.0f);
}

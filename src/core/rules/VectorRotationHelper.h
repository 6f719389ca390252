#pragma once
#include "engine/util/Math.h"

// Angles in degrees about z. "Unsigned" angles lie in 0..360.
class VectorRotationHelper {
public:
    // atan2(y, x) in degrees, -180..180.
    static float GetRotation(engine::Vector2 direction);
    // GetRotation moved into 0..360.
    static float GetRotationUnsigned(engine::Vector2 direction);
    // (angle + 360) mod 360 with the remainder taking the dividend's sign, so angles below -360
    // stay negative; callers only pass angles from -360 up.
    static float ToUnsigned(float angle);
    static engine::Vector2 GetDirection(float angle);
    static engine::Vector2 GetDirection(float angle, bool horizontalFlip);
    static float GetAngleDelta(float a, float b);
    // Turns `unsignedAngleFrom` toward `unsignedAngleTo` along the shorter way round by at most
    // maxDelta degrees, never past the target. Result in 0..360.
    static float MoveTowards(float unsignedAngleFrom, float unsignedAngleTo, float maxDelta);
};

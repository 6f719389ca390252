/*
 * Maps linear progress to eased progress with closed formulas and no state, so the same input
 * gives the same output whatever the call order. The ends are settled before the formulas run,
 * which leaves those only the open range between 0 and 1. The third argument is an overshoot for
 * the back eases and a stroke count for the flash eases; the others ignore it.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Splits progress into n equal strokes and mirrors every second one. With t = 0.4 and n = 3 the
// phase is 1.2: stroke 1, a fifth of the way, going back, so the result is 0.8.
float Flash(float t, float flashes, int shape) {
    int n = static_cast<int>(std::lround(flashes));
    if (n < 1) n = 1;
    float phase = t * static_cast<float>(n);
    float stroke = std::floor(phase);
    float f = phase - stroke;
    // Pins the end to the finish of the last stroke: 1 for an odd n, 0 for an even one.
    if (t >= 1.0f) {
        stroke = static_cast<float>(n - 1);
        f = 1.0f;
    }
    switch (shape) {
        case 1:
            f = f * f;
            break;  // in
        case 2:
            f = 1.0f - (1.0f - f) * (1.0f - f);
            break;  // out
        case 3:
            f = f < 0.5f ? 2.0f * f * f : 1.0f - 2.0f * (1.0f - f) * (1.0f - f);
            break;  // in-out
        default:
            break;
    }
    bool outbound = static_cast<long long>(stroke) % 2 == 0;
    return outbound ? f : 1.0f - f;
}

}  // namespace

float Eases::DefaultOvershoot(Ease ease) {
    switch (ease) {
        // One flash is a single stroke from start to end.
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return 1.0f;
        default:
            return kDefaultOvershoot;
    }
}

float Eases::Evaluate(Ease ease, float t, float s) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) {
        // A flash with an even count ends on 0, so callers cannot assume 1 here. Shape 0 will do
        // because every shape maps 1 to 1.
        if (ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
            ease == Ease::InOutFlash)
            return Flash(1.0f, s, 0);
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InBack:
            // Dips below 0 first: at t = 0.5 with the default overshoot it gives 0.25 * (1.351 -
            // 1.702), about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Both halves use the same scaled overshoot and meet at 0.5 when t is 0.5.
            float s2 = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            u -= 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::Flash:
            return Flash(t, s, 0);
        case Ease::InFlash:
            return Flash(t, s, 1);
        case Ease::OutFlash:
            return Flash(t, s, 2);
        case Ease::InOutFlash:
            return Flash(t, s, 3);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

}  // namespace engine

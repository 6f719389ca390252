#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    // Flashes: the value goes to the end and back `flashes` times in all (an odd count ends on the
    // end value, an even one back on the start); In/Out/InOut shape each stroke.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

struct Eases {
    static constexpr float kDefaultOvershoot = 1.70158f;

    // Eased progress for linear progress t in [0, 1]: 0 at 0 and 1 at 1 (the back eases overshoot on
    // the way). `overshoot` is the back eases' overshoot, or the number of flashes for the flash
    // eases (rounded, at least 1).
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

    // The value used when a tween sets an ease without an explicit overshoot.
    static float DefaultOvershoot(Ease ease);
};

}  // namespace engine

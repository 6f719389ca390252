#pragma once

// Styles of the floating damage number.
enum class DamageTextType {
    NORMAL = 0,
    EFFECTIVE = 1,
    WEAK = 2,
    CRITICAL = 3,
    PLAYER = 4,
    HP_HEAL = 5,
};

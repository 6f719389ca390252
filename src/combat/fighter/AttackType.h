#pragma once
#include <string_view>

// Kinds of attack, stored in a fighter's action while it attacks and in every attack definition.
enum class AttackType : int {
    BASIC = 0,
    JUMP = 1,
    DASH = 2,
    CHARGE = 3,
    GRAB = 4,
    ITEM = 5,
    ITEM_THROW = 6,
    GRAB_THROW = 7,
    SPECIAL = 8,
};

// The names design data uses, indexed by value.
inline constexpr std::string_view kAttackTypeNames[] = {"BASIC", "JUMP",       "DASH",       "CHARGE", "GRAB",
                                                        "ITEM",  "ITEM_THROW", "GRAB_THROW", "SPECIAL"};

#pragma once

namespace engine {
class DataReader;
}

// A fighter's combat numbers, set per fighter template and shared by every copy of it.
struct ActionStats {
    int maxAttackToDown = 3;       // hits taken before a knock-up
    int maxAttackCounter = 3;      // steps of the basic combo
    int maxGrabHitReceivable = 3;  // hits a held fighter takes before it breaks free
    float grabResistance = 1.0f;   // rate at which the grab timer runs down
    int juggleCount = 0;           // air hits an enemy takes before air hits stop (0 = no limit)
    int fragmentArmorLevel = 0;
    int fragmentArmorCountEasy = 0;
    int fragmentArmorCountMedium = 0;
    int fragmentArmorCountHard = 0;

    // Every field optional, with the defaults above; counts are at least 0 (the combo at least 1),
    // grabResistance above 0.
    static ActionStats Read(const engine::DataReader& r);
};

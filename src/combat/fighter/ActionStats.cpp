/*
 * Reads a fighter's combat numbers from the design data, giving each omitted field its default.
 */
#include "combat/fighter/ActionStats.h"

#include <limits>

#include "engine/data/DataReader.h"

ActionStats ActionStats::Read(const engine::DataReader& r) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // d stays untouched and supplies the fallbacks, so changing a default in the struct also
    // changes what an omitted field reads as.
    ActionStats d;
    ActionStats s;
    s.maxAttackToDown = r.OptInt("maxAttackToDown", d.maxAttackToDown, 1, kMax);
    s.maxAttackCounter = r.OptInt("maxAttackCounter", d.maxAttackCounter, 1, kMax);
    s.maxGrabHitReceivable = r.OptInt("maxGrabHitReceivable", d.maxGrabHitReceivable, 1, kMax);
    // The lower limit keeps the rate above zero; at zero the grab timer would never run down.
    s.grabResistance = r.OptFloat("grabResistance", d.grabResistance, 0.001f);
    s.juggleCount = r.OptInt("juggleCount", d.juggleCount, 0, kMax);
    s.fragmentArmorLevel = r.OptInt("fragmentArmorLevel", d.fragmentArmorLevel, 0, kMax);
    s.fragmentArmorCountEasy = r.OptInt("fragmentArmorCountEasy", d.fragmentArmorCountEasy, 0, kMax);
    s.fragmentArmorCountMedium = r.OptInt("fragmentArmorCountMedium", d.fragmentArmorCountMedium, 0, kMax);
    s.fragmentArmorCountHard = r.OptInt("fragmentArmorCountHard", d.fragmentArmorCountHard, 0, kMax);
    return s;
}

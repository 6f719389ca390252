#pragma once
#include "engine/animation/AnimationCurve.h"

namespace engine {
class DataReader;
}

// A value by level along a designer's curve: the curve (0 at time 0, 1 at its last key) shapes
// the growth from `firstLevelValue` at level 1 to `lastLevelValue` at `maxLevel`. Klonder HP and
// attack, upgrade costs, pet costs and stats and coin values come from such records.
struct StatsGrowthCurve {
    int maxLevel = 30;
    int firstLevelValue = 45;
    int lastLevelValue = 909;
    int floatDivider = 1;
    engine::AnimationCurve growthCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // round(curve(T x (level - 1) / (maxLevel - 1)) x (last - first) + first), halves to even,
    // T the time of the curve's last key. The level is clamped into 1 .. maxLevel; a curve
    // with maxLevel 1 or less has only its first level and answers `firstLevelValue`.
    int GetLevelValue(int level) const;
    // GetLevelValue(level) / floatDivider; a divider of 0 counts as 1 (with a warning).
    float GetFloatLevelValue(int level) const;

    // Reads a curve record embedded in design data: {"maxLevel", "firstLevelValue",
    // "lastLevelValue", "floatDivider", "growthCurve"}, each optional with the defaults above
    // (the curve in any form the data reader takes, "linear" by default). maxLevel must be at
    // least 1 and floatDivider at least 1.
    static StatsGrowthCurve Read(const engine::DataReader& r);
};

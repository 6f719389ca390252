/*
 * Computes a stat for a level by sampling a growth curve and scaling it between two end values.
 * The float form builds on the integer one, and Read fills a record from design data.
 */
#include "core/rules/StatsGrowthCurve.h"

#include "engine/data/DataReader.h"
#include "engine/util/Log.h"
#include "engine/util/Math.h"

int StatsGrowthCurve::GetLevelValue(int level) const {
    // Without a span between the first and last level the division below has no meaning.
    if (maxLevel <= 1) return firstLevelValue;
    level = engine::Mathf::Clamp(level, 1, maxLevel);
    // With the default values, level 16 gives t = 15 / 29, about 0.517, then 0.517 x 864 + 45,
    // which rounds to 492.
    float t = growthCurve.LastKeyTime() * static_cast<float>(level - 1) / static_cast<float>(maxLevel - 1);
    float y = growthCurve.Evaluate(t);
    return engine::Mathf::RoundToInt(y * static_cast<float>(lastLevelValue - firstLevelValue) +
                                     static_cast<float>(firstLevelValue));
}

float StatsGrowthCurve::GetFloatLevelValue(int level) const {
    // Rounding comes before the division, so 492 with a divider of 10 gives 49.2 and results move
    // in steps of 0.1.
    float value = static_cast<float>(GetLevelValue(level));
    if (floatDivider == 0) {
        engine::Log::Warning("StatsGrowthCurve: floatDivider is 0; the value is not divided");
        return value;
    }
    return value / static_cast<float>(floatDivider);
}

StatsGrowthCurve StatsGrowthCurve::Read(const engine::DataReader& r) {
    StatsGrowthCurve c;
    c.maxLevel = r.OptInt("maxLevel", c.maxLevel, 1, 100000);
    c.firstLevelValue = r.OptInt("firstLevelValue", c.firstLevelValue);
    c.lastLevelValue = r.OptInt("lastLevelValue", c.lastLevelValue);
    c.floatDivider = r.OptInt("floatDivider", c.floatDivider, 1, 1000000);
    c.growthCurve = r.OptCurve("growthCurve", c.growthCurve);
    return c;
}

#pragma once
#include <string>

#include "core/rules/StatsGrowthCurve.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}
class ClipVolumeData;

// The dropped coin and the klonder's coin magnet, as design data (data/coins.json, the file's
// own record):
//
//   { "coinsValuePerLevel": { "maxLevel": 30, "firstLevelValue": 1, "lastLevelValue": 30 },
//     "minCoinDirection": [-0.08, 0.1], "maxCoinDirection": [0.08, 0.2],
//     "colliderSize": [0.4, 0.4], "size": [0.3, 0.3], "color": "#ffd040",
//     "onTouchSound": "coin_pickup", "magnetRadius": 2.5 }
//
// Every field is optional with the defaults below; the launch force is per physics step.
struct CoinData {
    static constexpr const char* kType = "coin";
    static constexpr const char* kRecordId = "coin";

    StatsGrowthCurve coinsValuePerLevel;
    engine::Vector2 minCoinDirection{-0.08f, 0.1f};
    engine::Vector2 maxCoinDirection{0.08f, 0.2f};
    engine::Vector2 colliderSize{0.4f, 0.4f};
    engine::Vector2 size{0.3f, 0.3f};
    engine::Color color{1.0f, 0.82f, 0.25f, 1.0f};
    std::string onTouchSoundId;
    const ClipVolumeData* onTouchSound = nullptr;  // linked from onTouchSoundId; none plays nothing
    float magnetRadius = 2.5f;

    static void Register(engine::DataRegistry& registry);
    // The record in the main registry; nullptr when none was loaded.
    static const CoinData* Find();
};

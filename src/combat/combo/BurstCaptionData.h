#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataRegistry;
}

// A caption of the burst special's total (data/combat/burst.json, type "burstCaption", section
// "burstCaptions"): shown while the total lies in [min, max].
//
//   { "id": "burst_great", "min": 1000, "max": 2999, "caption": "BURST_GREAT" }
//
// caption is a localisation term. min must not exceed max.
struct BurstCaptionData {
    static constexpr const char* kType = "burstCaption";

    std::string id;
    int min = 0;
    int max = 0;
    std::string caption;

    static std::vector<const BurstCaptionData*> All(const engine::DataRegistry& data);
    static void Register(engine::DataRegistry& data);
};

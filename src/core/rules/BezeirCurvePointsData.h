#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Math.h"

namespace engine {
class DataReader;
class DataRegistry;
}  // namespace engine

// Control points of a Bezier path, first to last. Design data: type "bezeirCurvePoints", every
// file of data/curves, section "curves":
//
//   { "curves": [ { "id": "knockup_sample", "points": [[0, 0], [0.2, 2.5], [1, 0]] } ] }
//
// at least one point, each [x, y].
class BezeirCurvePointsData {
public:
    static constexpr const char* kType = "bezeirCurvePoints";

    std::string id;
    std::vector<engine::Vector2> points;

    // A copy with its own point list, so a flight can move its points without touching the asset.
    std::shared_ptr<BezeirCurvePointsData> Clone() const;

    static void Register(engine::DataRegistry& data);
    static BezeirCurvePointsData Parse(engine::DataReader& r);
    // A curve's own copy of the record (the registry's stays read-only); null, with a warning,
    // for an unknown id. The one-argument form reads DataRegistry::Main().
    static std::shared_ptr<BezeirCurvePointsData> Load(std::string_view id, const engine::DataRegistry& data);
    static std::shared_ptr<BezeirCurvePointsData> Load(std::string_view id);
};

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

// Control points of a Bezier path, first to last (data/curves/*.json).
class BezeirCurvePointsData {
public:
    std::vector<engine::Vector2> points;

    // A copy with its own point list, so a flight can move its points without touching the asset.
    std::shared_ptr<BezeirCurvePointsData> Clone() const;

    // Reads {"points": [[x, y], ...]} (at least one point). On a bad file returns nothing and
    // logs errors naming the file, the record and the field; `errors` collects the same lines.
    static std::optional<BezeirCurvePointsData> Load(const std::string& path,
                                                     std::vector<std::string>* errors = nullptr);
    static std::optional<BezeirCurvePointsData> FromJson(const nlohmann::json& record, const std::string& fileName,
                                                         std::vector<std::string>& errors);
};

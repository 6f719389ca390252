#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

// Control points of a Bezier path, first to last (data/curves/*.json).
class BezeirCurvePointsData {
public:
    std::vector<engine::Vector2> points;

    // A copy with its own point list, so a flight can move its points without touching the asset.
    std::shared_ptr<BezeirCurvePointsData> Clone() const;

    // Reads {"points": [[x, y], ...]}. On a bad file returns nothing, logs an error naming the
    // file, the record and the field, and puts the same text in `error` when given.
    static std::optional<BezeirCurvePointsData> Load(const std::string& path, std::string* error = nullptr);
    static std::optional<BezeirCurvePointsData> Parse(const std::string& text, const std::string& fileName,
                                                      std::string* error = nullptr);
};

/*
 * Reads control points from design data and hands out private copies of them. Register ties Parse
 * to the registry, which holds the parsed records; Load finds one by id and clones it, so the
 * caller may change the result.
 */
#include "core/rules/BezeirCurvePointsData.h"

#include <cmath>

#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace {
// The limit lies just under the largest float, about 3.4e38, so narrowing an accepted number
// cannot overflow. NaN and infinity fail the first test.
bool FitsFloat(double d) {
    return std::isfinite(d) && std::fabs(d) <= 3.0e38;
}
}  // namespace

std::shared_ptr<BezeirCurvePointsData> BezeirCurvePointsData::Clone() const {
    return std::make_shared<BezeirCurvePointsData>(*this);
}

void BezeirCurvePointsData::Register(engine::DataRegistry& data) {
    data.RegisterType<BezeirCurvePointsData>(kType, "curves", "curves", &BezeirCurvePointsData::Parse);
}

BezeirCurvePointsData BezeirCurvePointsData::Parse(engine::DataReader& r) {
    BezeirCurvePointsData data;
    data.id = r.RecordId();
    for (engine::DataReader& p : r.List("points", 1)) {
        const engine::JsonNode& v = p.Value();
        // The order matters: the shape is checked before the elements are indexed, and their type
        // before they are converted.
        bool ok = v.IsList() && v.Size() == 2 && v[0].IsNumber() && v[1].IsNumber() &&
                  FitsFloat(v[0].AsDouble()) && FitsFloat(v[1].AsDouble());
        if (!ok) {
            p.Error("", "expected [x, y]");
            // A bad point is reported and left out, and the points after it are still checked.
            continue;
        }
        data.points.emplace_back(v[0].AsFloat(), v[1].AsFloat());
    }
    return data;
}

std::shared_ptr<BezeirCurvePointsData> BezeirCurvePointsData::Load(std::string_view id,
                                                                   const engine::DataRegistry& data) {
    const auto* record = data.Find<BezeirCurvePointsData>(kType, id);
    if (!record) {
        engine::Log::Warning("Bezier curve \"" + std::string(id) + "\" is not in data/curves");
        return nullptr;
    }
    return record->Clone();
}

std::shared_ptr<BezeirCurvePointsData> BezeirCurvePointsData::Load(std::string_view id) {
    return Load(id, engine::DataRegistry::Main());
}

/*
 * Reads a curve's control points from JSON, all or nothing. Load reads the file and hands the
 * record to FromJson, which checks each point; both add to one error list, which Load reports once
 * at the end.
 */
#include "core/BezeirCurvePointsData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/DataFieldReader.h"

namespace {
// Keeps a double within float range before it is narrowed: 1e39 fails, as do infinities and NaN.
bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= 3.0e38; }
}  // namespace

std::shared_ptr<BezeirCurvePointsData> BezeirCurvePointsData::Clone() const {
    return std::make_shared<BezeirCurvePointsData>(*this);
}

std::optional<BezeirCurvePointsData> BezeirCurvePointsData::Load(const std::string& path,
                                                                 std::vector<std::string>* errors) {
    std::vector<std::string> local;
    // Errors go to the caller's list when there is one, else to a local one, so they are reported
    // either way.
    auto& errs = errors ? *errors : local;
    std::optional<BezeirCurvePointsData> data;
    if (auto json = DataFieldReader::ReadFile(path, errs)) data = FromJson(*json, DataFieldReader::FileName(path), errs);
    DataFieldReader::Report(errs);
    return data;
}

std::optional<BezeirCurvePointsData> BezeirCurvePointsData::FromJson(const nlohmann::json& record,
                                                                     const std::string& fileName,
                                                                     std::vector<std::string>& errors) {
    // The list may already hold earlier errors, so only its growth counts against this record.
    size_t before = errors.size();
    DataFieldReader reader(record, fileName, "curve", errors);
    reader.OnlyFields({"points"});
    BezeirCurvePointsData data;
    if (record.is_object()) {
        auto it = record.find("points");
        if (it == record.end()) {
            reader.Error("points", "missing");
        } else if (!it->is_array() || it->empty()) {
            reader.Error("points", "expected a non-empty array of [x, y]");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& p = (*it)[i];
                // The type and size tests must stay in front: they guard the indexing and the get
                // calls after them.
                bool ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number() &&
                          FitsFloat(p[0].get<double>()) && FitsFloat(p[1].get<double>());
                if (!ok) {
                    reader.Error(("points[" + std::to_string(i) + "]").c_str(), "expected [x, y]");
                    // Goes on after a bad point, so that one pass names each bad index.
                    continue;
                }
                data.points.emplace_back(p[0].get<float>(), p[1].get<float>());
            }
        }
    }
    // One bad point among ten rejects the whole curve, so a path does not load with a gap.
    if (errors.size() != before) return std::nullopt;
    return data;
}

#include "core/BezeirCurvePointsData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace {

std::optional<BezeirCurvePointsData> Fail(const std::string& message, std::string* error) {
    engine::Log::Error(message);
    if (error) *error = message;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<BezeirCurvePointsData> BezeirCurvePointsData::Clone() const {
    return std::make_shared<BezeirCurvePointsData>(*this);
}

std::optional<BezeirCurvePointsData> BezeirCurvePointsData::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path + ": cannot be read", error);
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

std::optional<BezeirCurvePointsData> BezeirCurvePointsData::Parse(const std::string& text,
                                                                  const std::string& fileName, std::string* error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return Fail(fileName + ": not valid JSON", error);
    if (!doc.is_object()) return Fail(fileName + ": curve: the file must hold one object", error);
    auto it = doc.find("points");
    if (it == doc.end() || !it->is_array())
        return Fail(fileName + ": curve: field \"points\" must be an array of [x, y]", error);
    BezeirCurvePointsData data;
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& p = (*it)[i];
        bool ok = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
        if (!ok) {
            return Fail(fileName + ": curve: field \"points[" + std::to_string(i) + "]\" must be [x, y] numbers",
                        error);
        }
        data.points.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    if (data.points.empty()) return Fail(fileName + ": curve: field \"points\" is empty", error);
    return data;
}

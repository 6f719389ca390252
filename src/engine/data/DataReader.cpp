#include "engine/data/DataReader.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/data/DataRegistry.h"

namespace engine {

namespace {

const Json& EmptyObject() {
    static const Json kEmpty = Json::object();
    return kEmpty;
}

std::string Num(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Range(double lo, double hi) {
    std::string a = std::isinf(lo) ? "-inf" : Num(lo);
    std::string b = std::isinf(hi) ? "inf" : Num(hi);
    return "[" + a + ", " + b + "]";
}

}  // namespace

DataReader::DataReader(const Json& node, std::string file, std::string recordId, DataErrors& errors,
                       const DataRegistry* registry, std::string path)
    : DataReader(node, std::make_shared<const Origin>(Origin{std::move(file), std::move(recordId)}), errors,
                 registry, std::move(path)) {}

DataReader::DataReader(const Json& node, std::shared_ptr<const Origin> origin, DataErrors& errors,
                       const DataRegistry* registry, std::string path)
    : node_(&node),
      origin_(std::move(origin)),
      errors_(&errors),
      registry_(registry),
      path_(std::move(path)) {}

const Json* DataReader::Get(std::string_view key) const {
    if (!node_->is_object()) return nullptr;
    auto it = node_->find(key);
    if (it == node_->end() || it->is_null()) return nullptr;
    return &*it;
}

bool DataReader::Has(std::string_view key) const {
    return Get(key) != nullptr;
}

void DataReader::OnlyFields(std::initializer_list<std::string_view> known) const {
    if (!node_->is_object()) return;
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && (key[0] == '_' || key[0] == '$')) continue;
        bool found = false;
        for (std::string_view k : known) found = found || key == k;
        if (!found) Error(key, "unknown field");
    }
}

std::string DataReader::Sub(std::string_view key) const {
    if (key.empty()) return path_;
    if (path_.empty()) return std::string(key);
    std::string out;
    out.reserve(path_.size() + key.size() + 1);
    out.append(path_).append(1, '.').append(key);
    return out;
}

std::string DataReader::Sub(std::size_t index) const {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string out;
    out.reserve(path_.size() + static_cast<std::size_t>(end - digits) + 2);
    out.append(path_).append(1, '[').append(digits, static_cast<std::size_t>(end - digits)).append(1, ']');
    return out;
}

DataReader DataReader::Child(const Json& node, std::string path) const {
    return DataReader(node, origin_, *errors_, registry_, std::move(path));
}

void DataReader::Error(std::string_view key, std::string message) const {
    errors_->Add(origin_->file, origin_->record, Sub(key), std::move(message));
}

void DataReader::Missing(std::string_view key) const {
    Error(key, "is missing");
}

void DataReader::WrongType(std::string_view key, const char* expected, const Json& got) const {
    Error(key, std::string("expected ") + expected + ", got " + JsonData::TypeName(got));
}

bool DataReader::ReadFloat(const Json& v, std::string_view key, float min, float max, float& out) const {
    if (!v.is_number()) {
        WrongType(key, "a number", v);
        return false;
    }
    double d = v.get<double>();
    if (!(d >= min && d <= max) || !JsonData::FitsFloat(d)) {
        Error(key, "value " + Num(d) + " is out of range " + Range(min, max));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

float DataReader::OptFloat(std::string_view key, float fallback, float min, float max) const {
    const Json* v = Get(key);
    float out = fallback;
    if (v && !ReadFloat(*v, key, min, max, out)) return fallback;
    return out;
}

float DataReader::Float(std::string_view key, float min, float max) const {
    if (!Get(key)) {
        Missing(key);
        return std::isinf(min) ? 0.0f : min;
    }
    float fallback = 0.0f;
    if (fallback < min) fallback = min;
    if (fallback > max) fallback = max;
    return OptFloat(key, fallback, min, max);
}

int DataReader::OptInt(std::string_view key, int fallback, int min, int max) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_number_integer()) {
        WrongType(key, "an integer", *v);
        return fallback;
    }
    long long n = v->is_number_unsigned() && v->get<unsigned long long>() > 0x7fffffffffffffffULL
                      ? std::numeric_limits<long long>::max()
                      : v->get<long long>();
    if (n < min || n > max) {
        Error(key, "value " + std::to_string(n) + " is out of range [" + std::to_string(min) + ", " +
                       std::to_string(max) + "]");
        return fallback;
    }
    return static_cast<int>(n);
}

int DataReader::Int(std::string_view key, int min, int max) const {
    if (!Get(key)) {
        Missing(key);
        return min > 0 ? min : (max < 0 ? max : 0);
    }
    return OptInt(key, min > 0 ? min : (max < 0 ? max : 0), min, max);
}

bool DataReader::OptBool(std::string_view key, bool fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        WrongType(key, "true or false", *v);
        return fallback;
    }
    return v->get<bool>();
}

bool DataReader::Bool(std::string_view key) const {
    if (!Get(key)) {
        Missing(key);
        return false;
    }
    return OptBool(key, false);
}

std::string DataReader::OptString(std::string_view key, std::string fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_string()) {
        WrongType(key, "a string", *v);
        return fallback;
    }
    return v->get<std::string>();
}

std::string DataReader::String(std::string_view key) const {
    const Json* v = Get(key);
    if (!v) {
        Missing(key);
        return {};
    }
    std::string s = OptString(key);
    if (v->is_string() && s.empty()) Error(key, "must not be empty");
    return s;
}

int DataReader::ReadEnum(std::string_view key, std::span<const std::string_view> names, int fallback,
                         bool required) const {
    const Json* v = Get(key);
    if (!v) {
        if (required) Missing(key);
        return fallback;
    }
    if (!v->is_string()) {
        WrongType(key, "a string", *v);
        return fallback;
    }
    const std::string& s = v->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return static_cast<int>(i);
    std::string allowed;
    for (auto n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    Error(key, "\"" + s + "\" is not one of: " + allowed);
    return fallback;
}

int DataReader::OptEnum(std::string_view key, const std::vector<std::string_view>& names,
                        int fallback) const {
    return ReadEnum(key, names, fallback, false);
}

int DataReader::Enum(std::string_view key, const std::vector<std::string_view>& names) const {
    return ReadEnum(key, names, 0, true);
}

bool DataReader::ReadColor(const Json& v, std::string_view key, Color& out) const {
    if (v.is_string()) {
        if (Color::TryParseHtml(v.get<std::string>(), out)) return true;
        Error(key, "\"" + v.get<std::string>() + "\" is not a colour (#rrggbb or #rrggbbaa)");
        return false;
    }
    if (v.is_array()) {
        if (v.size() < 3 || v.size() > 4) {
            Error(key, "a colour list needs 3 or 4 parts, has " + std::to_string(v.size()));
            return false;
        }
        float parts[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!ReadFloat(v[i], std::string(key) + "[" + std::to_string(i) + "]", 0, 1, parts[i]))
                return false;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    WrongType(key, "a colour (\"#rrggbb\" or [r, g, b])", v);
    return false;
}

Color DataReader::OptColor(std::string_view key, Color fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    Color c;
    return ReadColor(*v, key, c) ? c : fallback;
}

Color DataReader::ColorField(std::string_view key) const {
    if (!Get(key)) {
        Missing(key);
        return Color::white();
    }
    return OptColor(key, Color::white());
}

bool DataReader::ReadVector(const Json& v, std::string_view key, int minParts, float out[3]) const {
    static const char* kNames[3] = {"x", "y", "z"};
    if (v.is_array()) {
        if (v.size() < static_cast<std::size_t>(minParts) || v.size() > 3) {
            Error(key, "expected " + std::to_string(minParts) + (minParts == 3 ? "" : " or 3") +
                           " numbers, got " + std::to_string(v.size()));
            return false;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!ReadFloat(v[i], std::string(key) + "[" + std::to_string(i) + "]", kNoMin, kNoMax, out[i]))
                return false;
        }
        return true;
    }
    if (v.is_object()) {
        for (int i = 0; i < 3; ++i) {
            auto it = v.find(kNames[i]);
            if (it == v.end()) {
                if (i < minParts) {
                    Error(std::string(key) + "." + kNames[i], "is missing");
                    return false;
                }
                continue;
            }
            if (!ReadFloat(*it, std::string(key) + "." + kNames[i], kNoMin, kNoMax, out[i])) return false;
        }
        return true;
    }
    WrongType(key, "a vector ([x, y] or {\"x\", \"y\"})", v);
    return false;
}

Vector2 DataReader::OptVector2(std::string_view key, Vector2 fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    float p[3] = {fallback.x, fallback.y, 0};
    return ReadVector(*v, key, 2, p) ? Vector2{p[0], p[1]} : fallback;
}

Vector2 DataReader::Vector2Field(std::string_view key) const {
    if (!Get(key)) {
        Missing(key);
        return {};
    }
    return OptVector2(key, {});
}

Vector3 DataReader::OptVector3(std::string_view key, Vector3 fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    float p[3] = {fallback.x, fallback.y, fallback.z};
    return ReadVector(*v, key, 2, p) ? Vector3{p[0], p[1], p[2]} : fallback;
}

bool DataReader::ReadCurve(const Json& v, std::string_view key, AnimationCurve& out) const {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "linear") {
            out = AnimationCurve::Linear(0, 0, 1, 1);
            return true;
        }
        if (s == "easeInOut") {
            out = AnimationCurve::EaseInOut(0, 0, 1, 1);
            return true;
        }
        Error(key, "\"" + s + "\" is not a curve preset (linear, easeInOut)");
        return false;
    }
    const Json* keys = &v;
    std::string keysPath(key);
    if (v.is_object()) {
        auto it = v.find("keys");
        if (it == v.end()) {
            Error(std::string(key) + ".keys", "is missing");
            return false;
        }
        keys = &*it;
        keysPath += ".keys";
    }
    if (!keys->is_array()) {
        WrongType(keysPath, "a list of keys", *keys);
        return false;
    }
    if (keys->empty()) {
        Error(keysPath, "needs at least 1 entry, has 0");
        return false;
    }
    std::vector<Keyframe> frames;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        std::string kp = keysPath + "[" + std::to_string(i) + "]";
        Keyframe f;
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4) {
                Error(kp, "a key needs [time, value] or [time, value, inTangent, outTangent]");
                return false;
            }
            float* parts[4] = {&f.time, &f.value, &f.inTangent, &f.outTangent};
            for (std::size_t j = 0; j < k.size(); ++j)
                if (!ReadFloat(k[j], kp + "[" + std::to_string(j) + "]", kNoMin, kNoMax, *parts[j]))
                    return false;
        } else if (k.is_object()) {
            DataReader kr = Child(k, kp);
            f.time = kr.Float("time");
            f.value = kr.Float("value");
            f.inTangent = kr.OptFloat("inTangent", 0);
            f.outTangent = kr.OptFloat("outTangent", 0);
        } else {
            WrongType(kp, "a key", k);
            return false;
        }
        if (!frames.empty() && f.time <= frames.back().time) {
            Error(kp + ".time", "keys must be in increasing time (" + Num(f.time) + " after " +
                                    Num(frames.back().time) + ")");
            return false;
        }
        frames.push_back(f);
    }
    out = AnimationCurve(std::move(frames));
    return true;
}

AnimationCurve DataReader::OptCurve(std::string_view key, const AnimationCurve& fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    AnimationCurve c;
    return ReadCurve(*v, key, c) ? c : fallback;
}

AnimationCurve DataReader::Curve(std::string_view key) const {
    if (!Get(key)) {
        Missing(key);
        return AnimationCurve::Linear(0, 0, 1, 1);
    }
    return OptCurve(key, AnimationCurve::Linear(0, 0, 1, 1));
}

bool DataReader::ReadGradient(const Json& v, std::string_view key, Gradient& out) const {
    if (!v.is_object()) {
        WrongType(key, "a gradient object", v);
        return false;
    }
    DataReader g = Child(v, Sub(key));
    std::size_t before = errors_->Count();
    GradientMode mode =
        g.OptEnum("mode", {"blend", "fixed"}, 0) == 1 ? GradientMode::Fixed : GradientMode::Blend;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    if (g.Has("keys")) {
        for (DataReader& k : g.List("keys", 1)) {
            Color c = k.ColorField("color");
            float t = k.Float("time", 0, 1);
            colors.push_back({c, t});
            alphas.push_back({c.a, t});
        }
    } else {
        for (DataReader& k : g.List("colors", 1))
            colors.push_back({k.ColorField("color"), k.Float("time", 0, 1)});
        for (DataReader& k : g.OptList("alphas"))
            alphas.push_back({k.Float("alpha", 0, 1), k.Float("time", 0, 1)});
        if (alphas.empty()) alphas = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    }
    if (errors_->Count() != before) return false;
    out = Gradient(std::move(colors), std::move(alphas), mode);
    return true;
}

Gradient DataReader::OptGradient(std::string_view key, const Gradient& fallback) const {
    const Json* v = Get(key);
    if (!v) return fallback;
    Gradient g;
    return ReadGradient(*v, key, g) ? g : fallback;
}

bool DataReader::CheckRef(std::string_view key, std::string_view type, const std::string& id) const {
    if (!registry_) return true;
    if (!registry_->IsRegistered(type)) {
        Error(key, "refers to the unknown record type \"" + std::string(type) + "\"");
        return false;
    }
    if (!registry_->Contains(type, id)) {
        Error(key, "refers to the unknown " + std::string(type) + " \"" + id + "\"");
        return false;
    }
    return true;
}

AssetRef DataReader::OptRef(std::string_view key, std::string_view type) const {
    const Json* v = Get(key);
    if (!v) return {std::string(type), ""};
    // Without a registry either form is taken; with one, the type says which.
    const bool numbers = !registry_ || registry_->HasNumberedIds(type);
    const bool strings = !registry_ || !numbers;
    std::string id;
    if (numbers && v->is_number_unsigned()) {
        id = std::to_string(v->get<unsigned long long>());
    } else if (strings && v->is_string()) {
        id = v->get<std::string>();
        if (id.empty()) {
            Error(key, "must not be empty");
            return {std::string(type), ""};
        }
    } else {
        WrongType(key, strings ? "an id (a string)" : "an id (a whole number)", *v);
        return {std::string(type), ""};
    }
    if (!CheckRef(key, type, id)) return {std::string(type), ""};
    return {std::string(type), id};
}

AssetRef DataReader::Ref(std::string_view key, std::string_view type) const {
    if (!Get(key)) {
        Missing(key);
        return {std::string(type), ""};
    }
    return OptRef(key, type);
}

AssetRef DataReader::AnyRef(std::string_view key) const {
    const Json* v = Get(key);
    if (!v) {
        Missing(key);
        return {};
    }
    if (!v->is_object()) {
        WrongType(key, "{\"type\": .., \"id\": ..}", *v);
        return {};
    }
    DataReader r = Child(*v, Sub(key));
    std::string type = r.String("type");
    if (type.empty()) return {};
    return r.Ref("id", type);
}

int DataReader::Number(const AssetRef& ref) {
    int n = -1;
    const char* end = ref.id.data() + ref.id.size();
    auto [at, ec] = std::from_chars(ref.id.data(), end, n);
    return ec == std::errc() && at == end && n >= 0 ? n : -1;
}

DataReader DataReader::OptObject(std::string_view key) const {
    const Json* v = Get(key);
    if (!v) return Child(EmptyObject(), Sub(key));
    if (!v->is_object()) {
        WrongType(key, "an object", *v);
        return Child(EmptyObject(), Sub(key));
    }
    return Child(*v, Sub(key));
}

DataReader DataReader::Object(std::string_view key) const {
    if (!Get(key)) {
        Missing(key);
        return Child(EmptyObject(), Sub(key));
    }
    return OptObject(key);
}

std::vector<DataReader> DataReader::List(std::string_view key, std::size_t minCount,
                                         std::size_t maxCount) const {
    std::vector<DataReader> out;
    const Json* v = Get(key);
    if (!v) {
        if (minCount > 0) Missing(key);
        return out;
    }
    if (!v->is_array()) {
        WrongType(key, "a list", *v);
        return out;
    }
    if (v->size() < minCount) {
        Error(key, "needs at least " + std::to_string(minCount) + (minCount == 1 ? " entry" : " entries") +
                       ", has " + std::to_string(v->size()));
    }
    if (v->size() > maxCount) {
        Error(key, "allows at most " + std::to_string(maxCount) + (maxCount == 1 ? " entry" : " entries") +
                       ", has " + std::to_string(v->size()));
    }
    const DataReader list = Child(*v, Sub(key));
    out.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) out.push_back(list.Child((*v)[i], list.Sub(i)));
    return out;
}

std::vector<DataReader> DataReader::OptList(std::string_view key) const {
    return List(key, 0);
}

float DataReader::AsFloat(float min, float max) const {
    float out = 0.0f;
    return ReadFloat(*node_, "", min, max, out) ? out : 0.0f;
}

std::string DataReader::AsString() const {
    if (!node_->is_string()) {
        WrongType("", "a string", *node_);
        return {};
    }
    return node_->get<std::string>();
}

std::vector<float> DataReader::FloatList(std::string_view key, std::size_t minCount) const {
    std::vector<float> out;
    for (DataReader& e : List(key, minCount)) out.push_back(e.AsFloat());
    return out;
}

std::vector<std::string> DataReader::StringList(std::string_view key, std::size_t minCount) const {
    std::vector<std::string> out;
    for (DataReader& e : List(key, minCount)) out.push_back(e.AsString());
    return out;
}

}  // namespace engine

/*
 * Turns JSON nodes into typed values, reporting each problem with its file, record and field path
 * instead of throwing, and handing back a usable fallback so that reading can go on. The required
 * readers report an absent field themselves and otherwise lean on their Opt counterpart, which
 * reports bad types and ranges. The private Read functions return false after reporting, and their
 * callers then discard whatever was partly written. Nested objects and lists become child readers
 * that share the parent's origin, error collection and registry, and only the path grows.
 */
#include "engine/data/DataReader.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/data/DataRegistry.h"

namespace engine {

namespace {

// One static node that outlives the readers built on it, since a reader keeps a pointer to its
// node and not a copy.
const JsonNode& EmptyObject() {
    static const JsonNode kEmpty = JsonNode::Object({});
    return kEmpty;
}

// %g keeps six significant digits, so a value just past a limit can print like the limit:
// 1.0000001 against a maximum of 1 is reported as "value 1 is out of range [0, 1]".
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

// The node is only pointed to here, and the origin holds no document, so the caller must keep the
// JSON tree alive as long as this reader and the children made from it.
DataReader::DataReader(const JsonNode& node, std::string file, std::string recordId, DataErrors& errors,
                       const DataRegistry* registry, std::string path)
    : DataReader(node, std::make_shared<const Origin>(Origin{std::move(file), std::move(recordId), nullptr}),
                 errors, registry, std::move(path)) {}

DataReader::DataReader(const Json& node, std::string file, std::string recordId, DataErrors& errors,
                       const DataRegistry* registry, std::string path)
    : node_(nullptr), errors_(&errors), registry_(registry), path_(std::move(path)) {
    // The converted document is owned by the origin, which every child reader shares. That keeps
    // node_ and the nodes below it valid for as long as one of these readers exists, even after
    // the caller's Json is gone.
    auto document = std::make_shared<const JsonDocument>(JsonDocument::FromJson(node));
    node_ = &document->Root();
    origin_ = std::make_shared<const Origin>(Origin{std::move(file), std::move(recordId), document});
}

DataReader::DataReader(const JsonNode& node, std::shared_ptr<const Origin> origin, DataErrors& errors,
                       const DataRegistry* registry, std::string path)
    : node_(&node),
      origin_(std::move(origin)),
      errors_(&errors),
      registry_(registry),
      path_(std::move(path)) {}

// An explicit null counts as absent. Optional fields then take their fallback and required ones
// report "is missing", not a wrong type.
const JsonNode* DataReader::Get(std::string_view key) const {
    const JsonNode* v = node_->Find(key);
    return v && !v->IsNull() ? v : nullptr;
}

bool DataReader::Has(std::string_view key) const {
    return Get(key) != nullptr;
}

// Catches misspelt names that the other readers would silently pass over, as they look up only the
// keys they are asked for. `known` must therefore list the optional fields too.
void DataReader::OnlyFields(std::initializer_list<std::string_view> known) const {
    for (const JsonMember& m : node_->Members()) {
        const std::string_view key = m.key;
        // Keys starting with '_' or '$' are exempt, so data may carry notes or metadata under
        // them. The empty test comes first because key[0] of an empty view is undefined.
        if (!key.empty() && (key[0] == '_' || key[0] == '$')) continue;
        bool found = false;
        for (std::string_view k : known) found = found || key == k;
        if (!found) Error(key, "unknown field");
    }
}

// Joins a key to this reader's path: "duration" under "states[2]" gives "states[2].duration". An
// empty key means the node itself, which is how AsFloat and AsString report errors on list
// elements.
std::string DataReader::Sub(std::string_view key) const {
    if (key.empty()) return path_;
    if (path_.empty()) return std::string(key);
    std::string out;
    out.reserve(path_.size() + key.size() + 1);
    out.append(path_).append(1, '.').append(key);
    return out;
}

std::string DataReader::Sub(std::size_t index) const {
    // 24 characters hold the 20 digits of the largest 64-bit index, so the conversion cannot run
    // out of room and its error code is not checked.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string out;
    out.reserve(path_.size() + static_cast<std::size_t>(end - digits) + 2);
    out.append(path_).append(1, '[').append(digits, static_cast<std::size_t>(end - digits)).append(1, ']');
    return out;
}

// Takes a full path, not a key relative to this reader, so callers build it with Sub first. Errors
// in the child land in the same collection as the parent's.
DataReader DataReader::Child(const JsonNode& node, std::string path) const {
    return DataReader(node, origin_, *errors_, registry_, std::move(path));
}

// `key` is relative to this reader and may itself be a partial path such as "tint[1]"; Sub puts
// the reader's own path before it. The method can be const because it changes only the collection
// pointed to.
void DataReader::Error(std::string_view key, std::string message) const {
    errors_->Add(origin_->file, origin_->record, Sub(key), std::move(message));
}

void DataReader::Missing(std::string_view key) const {
    Error(key, "is missing");
}

void DataReader::WrongType(std::string_view key, const char* expected, const JsonNode& got) const {
    Error(key, std::string("expected ") + expected + ", got " + JsonData::TypeName(got));
}

// Leaves `out` untouched on failure, so a caller can preload it with a default.
bool DataReader::ReadFloat(const JsonNode& v, std::string_view key, float min, float max, float& out) const {
    if (!v.IsNumber()) {
        WrongType(key, "a number", v);
        return false;
    }
    double d = v.AsDouble();
    // The comparison is negated as a whole so that NaN, which fails both tests, is rejected too.
    // The check runs on the double before narrowing, and FitsFloat must also hold for the cast
    // below.
    if (!(d >= min && d <= max) || !JsonData::FitsFloat(d)) {
        Error(key, "value " + Num(d) + " is out of range " + Range(min, max));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

float DataReader::OptFloat(std::string_view key, float fallback, float min, float max) const {
    const JsonNode* v = Get(key);
    float out = fallback;
    if (v && !ReadFloat(*v, key, min, max, out)) return fallback;
    return out;
}

float DataReader::Float(std::string_view key, float min, float max) const {
    if (!Get(key)) {
        Missing(key);
        return std::isinf(min) ? 0.0f : min;
    }
    // A present but unusable value yields the number in the range closest to 0: 0 for [-1, 1], 2
    // for [2, 5] and -3 for [-9, -3]. The caller thus never gets a value outside the limits it
    // asked for.
    float fallback = 0.0f;
    if (fallback < min) fallback = min;
    if (fallback > max) fallback = max;
    return OptFloat(key, fallback, min, max);
}

int DataReader::OptInt(std::string_view key, int fallback, int min, int max) const {
    const JsonNode* v = Get(key);
    if (!v) return fallback;
    // Text, booleans and fractions are refused here, before the integer accessors are used.
    if (!v->IsWhole()) {
        WrongType(key, "an integer", *v);
        return fallback;
    }
    // An unsigned value above the long long maximum would turn negative if read as signed and
    // might then pass the range test. It is pinned to the maximum, which exceeds an int `max`
    // wherever long long is wider, so it is reported as out of range.
    long long n = v->IsUnsigned() && v->AsUint64() > 0x7fffffffffffffffULL
                      ? std::numeric_limits<long long>::max()
                      : v->AsInt64();
    if (n < min || n > max) {
        Error(key, "value " + std::to_string(n) + " is out of range [" + std::to_string(min) + ", " +
                       std::to_string(max) + "]");
        return fallback;
    }
    return static_cast<int>(n);
}

// Absent and invalid values both give the integer in the range closest to 0: 0 for [-5, 5], 3 for
// [3, 9] and -2 for [-8, -2].
int DataReader::Int(std::string_view key, int min, int max) const {
    if (!Get(key)) {
        Missing(key);
        return min > 0 ? min : (max < 0 ? max : 0);
    }
    return OptInt(key, min > 0 ? min : (max < 0 ? max : 0), min, max);
}

bool DataReader::OptBool(std::string_view key, bool fallback) const {
    const JsonNode* v = Get(key);
    if (!v) return fallback;
    if (!v->IsBool()) {
        WrongType(key, "true or false", *v);
        return fallback;
    }
    return v->AsBool();
}

bool DataReader::Bool(std::string_view key) const {
    if (!Get(key)) {
        Missing(key);
        return false;
    }
    return OptBool(key, false);
}

std::string DataReader::OptString(std::string_view key, std::string fallback) const {
    const JsonNode* v = Get(key);
    if (!v) return fallback;
    if (!v->IsString()) {
        WrongType(key, "a string", *v);
        return fallback;
    }
    return std::string(v->AsString());
}

// An empty result means the read failed and an error was recorded, so callers such as AnyRef can
// test for empty without reporting again.
std::string DataReader::String(std::string_view key) const {
    const JsonNode* v = Get(key);
    if (!v) {
        Missing(key);
        return {};
    }
    std::string s = OptString(key);
    // The type test avoids a second complaint: a wrong type also comes back as an empty string,
    // but OptString has already reported it.
    if (v->IsString() && s.empty()) Error(key, "must not be empty");
    return s;
}

// Returns the position of the text in `names`, so callers must list the names in the order of the
// enum values they cast to. Matching is exact, including case, and a failure returns `fallback`
// even when the field is required.
int DataReader::ReadEnum(std::string_view key, std::span<const std::string_view> names, int fallback,
                         bool required) const {
    const JsonNode* v = Get(key);
    if (!v) {
        if (required) Missing(key);
        return fallback;
    }
    if (!v->IsString()) {
        WrongType(key, "a string", *v);
        return fallback;
    }
    const std::string_view s = v->AsString();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return static_cast<int>(i);
    std::string allowed;
    for (auto n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    Error(key, "\"" + std::string(s) + "\" is not one of: " + allowed);
    return fallback;
}

int DataReader::OptEnum(std::string_view key, const std::vector<std::string_view>& names,
                        int fallback) const {
    return ReadEnum(key, names, fallback, false);
}

// Absent and unrecognised values both give 0, the first name, after an error.
int DataReader::Enum(std::string_view key, const std::vector<std::string_view>& names) const {
    return ReadEnum(key, names, 0, true);
}

bool DataReader::ReadColor(const JsonNode& v, std::string_view key, Color& out) const {
    if (v.IsString()) {
        const std::string text(v.AsString());
        if (Color::TryParseHtml(text, out)) return true;
        Error(key, "\"" + text + "\" is not a colour (#rrggbb or #rrggbbaa)");
        return false;
    }
    if (v.IsList()) {
        if (v.Size() < 3 || v.Size() > 4) {
            Error(key, "a colour list needs 3 or 4 parts, has " + std::to_string(v.Size()));
            return false;
        }
        // Alpha starts at 1, so a three-part list is opaque: [1, 0, 0] becomes (1, 0, 0, 1).
        float parts[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.Size(); ++i) {
            if (!ReadFloat(v[i], std::string(key) + "[" + std::to_string(i) + "]", 0, 1, parts[i]))
                return false;
        }
        // Assigned only once every part has passed, so a bad third part does not leave a half-read
        // colour.
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    WrongType(key, "a colour (\"#rrggbb\" or [r, g, b])", v);
    return false;
}

Color DataReader::OptColor(std::string_view key, Color fallback) const {
    const JsonNode* v = Get(key);
    if (!v) return fallback;
    // Read into a local so that a failed parse cannot disturb the fallback.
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

// Reads a list or an object with x, y and z. Parts from `minParts` up may be left out, and their
// slots in `out` keep what the caller put there. On failure the earlier slots may already be
// overwritten, so the array must not be used then.
bool DataReader::ReadVector(const JsonNode& v, std::string_view key, int minParts, float out[3]) const {
    static const char* kNames[3] = {"x", "y", "z"};
    if (v.IsList()) {
        if (v.Size() < static_cast<std::size_t>(minParts) || v.Size() > 3) {
            Error(key, "expected " + std::to_string(minParts) + (minParts == 3 ? "" : " or 3") +
                           " numbers, got " + std::to_string(v.Size()));
            return false;
        }
        for (std::size_t i = 0; i < v.Size(); ++i) {
            if (!ReadFloat(v[i], std::string(key) + "[" + std::to_string(i) + "]", kNoMin, kNoMax, out[i]))
                return false;
        }
        return true;
    }
    if (v.IsObject()) {
        for (int i = 0; i < 3; ++i) {
            // Find is used rather than Get, so a component written as null is not treated as left
            // out: it reaches ReadFloat and is reported as not a number.
            const JsonNode* it = v.Find(kNames[i]);
            if (!it) {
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
    const JsonNode* v = Get(key);
    if (!v) return fallback;
    // The third slot is scratch space: [1, 2, 3] is accepted for a 2D field and the 3 is checked
    // as a number, then dropped.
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
    const JsonNode* v = Get(key);
    if (!v) return fallback;
    // Only x and y are required, and z falls back on its own: with a fallback of (0, 0, 5), [1, 2]
    // reads as (1, 2, 5). If reading fails, the whole fallback is returned.
    float p[3] = {fallback.x, fallback.y, fallback.z};
    return ReadVector(*v, key, 2, p) ? Vector3{p[0], p[1], p[2]} : fallback;
}

// Accepts a preset name, a bare list of keys, or an object holding that list under "keys". `out`
// is assigned only when the whole curve has been accepted.
bool DataReader::ReadCurve(const JsonNode& v, std::string_view key, AnimationCurve& out) const {
    if (v.IsString()) {
        const std::string_view s = v.AsString();
        if (s == "linear") {
            out = AnimationCurve::Linear(0, 0, 1, 1);
            return true;
        }
        if (s == "easeInOut") {
            out = AnimationCurve::EaseInOut(0, 0, 1, 1);
            return true;
        }
        Error(key, "\"" + std::string(s) + "\" is not a curve preset (linear, easeInOut)");
        return false;
    }
    const JsonNode* keys = &v;
    // Tracks where the list was found, so that errors name the form the data used: "fade[1]" for a
    // bare list, "fade.keys[1]" for an object.
    std::string keysPath(key);
    if (v.IsObject()) {
        keys = v.Find("keys");
        if (!keys) {
            Error(std::string(key) + ".keys", "is missing");
            return false;
        }
        keysPath += ".keys";
    }
    if (!keys->IsList()) {
        WrongType(keysPath, "a list of keys", *keys);
        return false;
    }
    if (keys->Empty()) {
        Error(keysPath, "needs at least 1 entry, has 0");
        return false;
    }
    std::vector<Keyframe> frames;
    frames.reserve(keys->Size());
    for (std::size_t i = 0; i < keys->Size(); ++i) {
        const JsonNode& k = (*keys)[i];
        std::string kp = keysPath + "[" + std::to_string(i) + "]";
        Keyframe f;
        if (k.IsList()) {
            // Tangents come as a pair or not at all; with two parts they keep the defaults of
            // Keyframe.
            if (k.Size() != 2 && k.Size() != 4) {
                Error(kp, "a key needs [time, value] or [time, value, inTangent, outTangent]");
                return false;
            }
            float* parts[4] = {&f.time, &f.value, &f.inTangent, &f.outTangent};
            for (std::size_t j = 0; j < k.Size(); ++j)
                if (!ReadFloat(k[j], kp + "[" + std::to_string(j) + "]", kNoMin, kNoMax, *parts[j]))
                    return false;
        } else if (k.IsObject()) {
            DataReader kr = Child(k, kp);
            f.time = kr.Float("time");
            f.value = kr.Float("value");
            f.inTangent = kr.OptFloat("inTangent", 0);
            f.outTangent = kr.OptFloat("outTangent", 0);
        } else {
            WrongType(kp, "a key", k);
            return false;
        }
        // Times must strictly increase, so 0, 0.5, 0.5 is refused at the third key. The test
        // compares the stored floats: two times that differ in the JSON but round to the same
        // float are refused as well.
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
    const JsonNode* v = Get(key);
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

// Two layouts are accepted: "keys", where each colour also supplies the alpha at its time, or
// separate "colors" and optional "alphas". When "keys" is present the other two are not read.
bool DataReader::ReadGradient(const JsonNode& v, std::string_view key, Gradient& out) const {
    if (!v.IsObject()) {
        WrongType(key, "a gradient object", v);
        return false;
    }
    DataReader g = Child(v, Sub(key));
    // The child readers return fallbacks instead of failing, so the error count is the only sign
    // that something inside went wrong. The child shares this collection, which makes the
    // comparison below see its errors.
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
            // The alpha of each colour becomes a key of its own at the same time: "#ff000080" at
            // 0.5 adds red at 0.5 and an alpha of about 0.502 there.
            alphas.push_back({c.a, t});
        }
    } else {
        for (DataReader& k : g.List("colors", 1))
            colors.push_back({k.ColorField("color"), k.Float("time", 0, 1)});
        for (DataReader& k : g.OptList("alphas"))
            alphas.push_back({k.Float("alpha", 0, 1), k.Float("time", 0, 1)});
        // No alpha keys means opaque from time 0 to 1. A malformed "alphas" also ends up here, but
        // its error has been counted and the gradient is rejected below.
        if (alphas.empty()) alphas = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    }
    // One error anywhere rejects the whole gradient, so fallback colours or times never reach
    // `out`.
    if (errors_->Count() != before) return false;
    out = Gradient(std::move(colors), std::move(alphas), mode);
    return true;
}

Gradient DataReader::OptGradient(std::string_view key, const Gradient& fallback) const {
    const JsonNode* v = Get(key);
    if (!v) return fallback;
    Gradient g;
    return ReadGradient(*v, key, g) ? g : fallback;
}

// Without a registry there is nothing to check against, and the reference is accepted as it
// stands. With one, the id must already be in its type's index, so records have to be indexed
// before references to them are read.
bool DataReader::CheckRef(std::string_view key, std::string_view type, const std::string& id) const {
    if (!registry_) return true;
    const DataRegistry::TypeEntry* t = registry_->FindType(type);
    if (!t) {
        Error(key, "refers to the unknown record type \"" + std::string(type) + "\"");
        return false;
    }
    if (t->index.find(id) == t->index.end()) {
        Error(key, "refers to the unknown " + std::string(type) + " \"" + id + "\"");
        return false;
    }
    return true;
}

// The result always carries the type; an empty id means that the reference is absent or was
// rejected.
AssetRef DataReader::OptRef(std::string_view key, std::string_view type) const {
    const JsonNode* v = Get(key);
    if (!v) return {std::string(type), ""};
    // Without a registry either form is taken; with one, the type says which.
    const bool numbers = !registry_ || registry_->HasNumberedIds(type);
    // With a registry exactly one form is allowed, so for a type with numbered ids 7 is accepted
    // and "7" is refused.
    const bool strings = !registry_ || !numbers;
    std::string id;
    if (numbers && v->IsUnsigned()) {
        // Numbered ids are kept as decimal text, so 7 is looked up as "7" and Number can turn it
        // back. Negative and fractional numbers are not unsigned and end in the type error below.
        id = std::to_string(v->AsUint64());
    } else if (strings && v->IsString()) {
        id = std::string(v->AsString());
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

// Reads a reference whose type is named by the data instead of by the caller, as in {"type":
// "item", "id": "sword"}.
AssetRef DataReader::AnyRef(std::string_view key) const {
    const JsonNode* v = Get(key);
    if (!v) {
        Missing(key);
        return {};
    }
    if (!v->IsObject()) {
        WrongType(key, "{\"type\": .., \"id\": ..}", *v);
        return {};
    }
    DataReader r = Child(*v, Sub(key));
    std::string type = r.String("type");
    // String has already reported the problem; going on would add a second error about an unknown
    // type.
    if (type.empty()) return {};
    return r.Ref("id", type);
}

// Gives -1 unless the whole id is a non-negative int: "12" gives 12, while "12a" stops before the
// end, "-3" is negative, and an empty or too large id fails to parse.
int DataReader::Number(const AssetRef& ref) {
    int n = -1;
    const char* end = ref.id.data() + ref.id.size();
    auto [at, ec] = std::from_chars(ref.id.data(), end, n);
    return ec == std::errc() && at == end && n >= 0 ? n : -1;
}

// An absent or mistyped object still yields a reader, placed on the empty object at the right
// path. Optional fields read from it take their fallbacks, while required ones are each reported
// as missing.
DataReader DataReader::OptObject(std::string_view key) const {
    const JsonNode* v = Get(key);
    if (!v) return Child(EmptyObject(), Sub(key));
    if (!v->IsObject()) {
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

// Count limits are reported but not enforced on the result: with a minimum of 2 and one entry
// present, that entry is still returned so its own errors show up too. Callers must therefore not
// index up to minCount unchecked.
std::vector<DataReader> DataReader::List(std::string_view key, std::size_t minCount,
                                         std::size_t maxCount) const {
    std::vector<DataReader> out;
    const JsonNode* v = Get(key);
    if (!v) {
        if (minCount > 0) Missing(key);
        return out;
    }
    if (!v->IsList()) {
        WrongType(key, "a list", *v);
        return out;
    }
    const std::size_t size = v->Size();
    if (size < minCount) {
        Error(key, "needs at least " + std::to_string(minCount) + (minCount == 1 ? " entry" : " entries") +
                       ", has " + std::to_string(size));
    }
    if (size > maxCount) {
        Error(key, "allows at most " + std::to_string(maxCount) + (maxCount == 1 ? " entry" : " entries") +
                       ", has " + std::to_string(size));
    }
    const DataReader list = Child(*v, Sub(key));
    out.reserve(size);
    // Each element gets the list's path plus its index, such as "waves[0]". Null elements are
    // kept, so the readers line up with the positions in the JSON.
    for (std::size_t i = 0; i < size; ++i) out.push_back(list.Child((*v)[i], list.Sub(i)));
    return out;
}

std::vector<DataReader> DataReader::OptList(std::string_view key) const {
    return List(key, 0);
}

// For readers made by List, whose node is the value itself. A failure gives 0 even if the range
// excludes it.
float DataReader::AsFloat(float min, float max) const {
    float out = 0.0f;
    return ReadFloat(*node_, "", min, max, out) ? out : 0.0f;
}

std::string DataReader::AsString() const {
    if (!node_->IsString()) {
        WrongType("", "a string", *node_);
        return {};
    }
    return std::string(node_->AsString());
}

// A bad element is reported and stored as 0 rather than skipped, so the result keeps the length
// and positions of the JSON list.
std::vector<float> DataReader::FloatList(std::string_view key, std::size_t minCount) const {
    std::vector<float> out;
    for (DataReader& e : List(key, minCount)) out.push_back(e.AsFloat());
    return out;
}

// Bad elements become empty strings in place. Unlike String, an element that really is empty is
// accepted without an error.
std::vector<std::string> DataReader::StringList(std::string_view key, std::size_t minCount) const {
    std::vector<std::string> out;
    for (DataReader& e : List(key, minCount)) out.push_back(e.AsString());
    return out;
}

}  // namespace engine

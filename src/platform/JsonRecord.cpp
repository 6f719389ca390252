/*
 * Reads JSON leniently: a getter looks its field up with Find, converts the value when it fits and
 * otherwise returns the caller's default. Missing and null fields fall back silently, while a
 * value of the wrong kind is also logged through WrongKind. ParseJson and DumpJson lead in from
 * text and back out to it. IntListFromJson joins the two halves by wrapping a bare list in an
 * object for the reader.
 */
#include "platform/JsonRecord.h"

#include "engine/data/JsonData.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

// Keeps a pointer to the value, not a copy, so the JSON must outlive the reader.
JsonReader::JsonReader(const nlohmann::json& value, std::string_view what) : value_(&value), what_(what) {}

const nlohmann::json* JsonReader::Find(const char* name) const {
    if (!IsObject()) return nullptr;
    auto it = value_->find(name);
    if (it == value_->end() || it->is_null()) return nullptr;
    return &*it;
}

void JsonReader::WrongKind(const char* name, const char* kind) const {
    engine::Log::Warning("JsonRecord: " + what_ + "." + name + " is not " + kind + "; using the default");
}

namespace {

// An integral value of a JSON number when it fits T (floats are truncated toward zero, as a
// cast would), else nullopt.
template <typename T>
std::optional<T> AsInteger(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned: read as int64, 18446744073709551615 would turn
        // into -1 and seem to fit.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(u);
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(i);
    }
    if (v.is_number_float()) {
        double d = std::trunc(v.get<double>());
        // The upper bound is minus the minimum, a power of two that a double holds exactly. The
        // 64-bit maximum would round up to 2^63, and a plain "greater than" test would let that
        // value reach the cast. Truncation has already happened, so 2147483647.9 still fits an
        // int.
        if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= -static_cast<double>(std::numeric_limits<T>::min()))
            return std::nullopt;
        return static_cast<T>(d);
    }
    return std::nullopt;
}

}  // namespace

int JsonReader::GetInt(const char* name, int def) const {
    const auto* v = Find(name);
    if (!v) return def;
    if (auto i = AsInteger<int>(*v)) return *i;
    WrongKind(name, "an int");
    return def;
}

std::int64_t JsonReader::GetLong(const char* name, std::int64_t def) const {
    const auto* v = Find(name);
    if (!v) return def;
    if (auto i = AsInteger<std::int64_t>(*v)) return *i;
    WrongKind(name, "a long");
    return def;
}

double JsonReader::GetDouble(const char* name, double def) const {
    const auto* v = Find(name);
    if (!v) return def;
    if (v->is_number()) return v->get<double>();
    WrongKind(name, "a number");
    return def;
}

float JsonReader::GetFloat(const char* name, float def) const {
    const auto* v = Find(name);
    if (!v) return def;
    if (v->is_number() && engine::JsonData::FitsFloat(v->get<double>()))
        return static_cast<float>(v->get<double>());
    WrongKind(name, "a number");
    return def;
}

bool JsonReader::GetBool(const char* name, bool def) const {
    const auto* v = Find(name);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    // The integers 0 and 1 pass as booleans; 2, or the float 1.0, gives the default with a
    // warning.
    if (v->is_number_integer() && (v->get<std::int64_t>() == 0 || v->get<std::int64_t>() == 1))
        return v->get<std::int64_t>() == 1;
    WrongKind(name, "a bool");
    return def;
}

std::string JsonReader::GetString(const char* name, const std::string& def) const {
    const auto* v = Find(name);
    if (!v) return def;
    if (v->is_string()) return v->get<std::string>();
    WrongKind(name, "a string");
    return def;
}

std::vector<int> JsonReader::GetIntArray(const char* name, const std::vector<int>& def) const {
    const auto* v = Find(name);
    if (!v) return def;
    if (v->is_array()) {
        std::vector<int> out;
        out.reserve(v->size());
        bool ok = true;
        for (const auto& e : *v) {
            auto i = AsInteger<int>(e);
            // One bad element rejects the whole array: [1, "x", 3] gives the default, not a
            // shortened list.
            if (!i) {
                ok = false;
                break;
            }
            out.push_back(*i);
        }
        if (ok) return out;
    }
    WrongKind(name, "an int array");
    return def;
}

std::vector<std::string> JsonReader::GetStringArray(const char* name,
                                                    const std::vector<std::string>& def) const {
    const auto* v = Find(name);
    if (!v) return def;
    if (v->is_array()) {
        std::vector<std::string> out;
        bool ok = true;
        for (const auto& e : *v) {
            if (!e.is_string()) {
                ok = false;
                break;
            }
            out.push_back(e.get<std::string>());
        }
        if (ok) return out;
    }
    WrongKind(name, "a string array");
    return def;
}

JsonReader JsonReader::Child(const char* name) const {
    // A missing child points at this shared null, which outlives every reader, so lookups can be
    // chained unchecked and end in defaults.
    static const nlohmann::json kNull;
    const auto* v = Find(name);
    return JsonReader(v ? *v : kNull, what_ + "." + name);
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what) {
    // The design data's parser: it refuses nesting deep enough to end the stack and says where.
    engine::DataErrors errors;
    auto j = engine::JsonData::Parse(std::string(text), std::string(what), errors);
    if (!j) {
        std::string why = errors.Empty() ? std::string() : errors.All()[0].message;
        // Drops the 15 characters of the prefix so the warning does not say the same thing twice.
        if (why.rfind("not valid JSON ", 0) == 0) why = why.substr(15);
        engine::Log::Warning("JsonRecord: " + std::string(what) + " is not valid JSON (" + why +
                             "); using the default");
    }
    return j;
}

std::string DumpJson(const OrderedJson& value) {
    // Invalid UTF-8 is written as the replacement character, where the default handler would
    // throw. The -1 keeps the output on one line.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DumpJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Gives the double that matches the float's shortest decimal text. Widening 0.1f directly would be
// written as 0.10000000149011612; going through the text "0.1" gives 0.1.
double JsonFloat(float value) {
    if (!std::isfinite(value)) return 0.0;  // JSON has no NaN or infinity
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0.0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

std::string IntListToJson(const std::vector<int>& values) {
    return DumpJson(nlohmann::json(values));
}

std::vector<int> IntListFromJson(std::string_view text, const std::vector<int>& def, std::string_view what) {
    auto parsed = ParseJson(text, what);
    if (!parsed) return def;
    nlohmann::json holder = nlohmann::json::object();
    // GetIntArray reads named fields, so the bare list is put under one. The text "null" then
    // counts as a missing field and returns the default without a warning.
    holder["list"] = std::move(*parsed);
    return JsonReader(holder, what).GetIntArray("list", def);
}

}  // namespace platform

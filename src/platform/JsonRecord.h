#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Log.h"

namespace platform {

// Records are written with their members in declaration order.
using OrderedJson = nlohmann::ordered_json;

// Reads fields of one JSON object by name. A missing field, or one of the wrong kind, answers
// the caller's default (a wrong kind also logs a warning naming the record and the field).
// A reader over something that is not an object answers every default.
class JsonReader {
public:
    // Reads `value` in place: it must outlive the reader.
    JsonReader(const nlohmann::json& value, std::string_view what);

    bool IsObject() const { return value_ != nullptr && value_->is_object(); }
    bool Has(const char* name) const { return Find(name) != nullptr; }

    int GetInt(const char* name, int def = 0) const;
    std::int64_t GetLong(const char* name, std::int64_t def = 0) const;
    float GetFloat(const char* name, float def = 0.0f) const;
    double GetDouble(const char* name, double def = 0.0) const;
    bool GetBool(const char* name, bool def = false) const;
    std::string GetString(const char* name, const std::string& def = "") const;
    std::vector<int> GetIntArray(const char* name, const std::vector<int>& def = {}) const;
    std::vector<std::string> GetStringArray(const char* name, const std::vector<std::string>& def = {}) const;

    // An array of records: each element read with the record's `FromJson(const JsonReader&, T&)`
    // starting from `T{}`; an element that is not an object reads as `T{}`.
    template <typename T>
    std::vector<T> GetArray(const char* name) const {
        std::vector<T> out;
        const nlohmann::json* a = Find(name);
        if (!a) return out;
        if (!a->is_array()) {
            WrongKind(name, "array");
            return out;
        }
        std::string what = what_ + "." + name;
        for (const auto& e : *a) {
            T item{};
            FromJson(JsonReader(e, what), item);
            out.push_back(std::move(item));
        }
        return out;
    }

    // A nested object (a reader answering defaults when it is missing or not an object).
    JsonReader Child(const char* name) const;

    const nlohmann::json* Find(const char* name) const;
    const std::string& What() const { return what_; }

private:
    void WrongKind(const char* name, const char* kind) const;

    const nlohmann::json* value_ = nullptr;
    std::string what_;
};

// Parses text without throwing; nullopt (with a warning naming `what`) when it is not JSON.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what);

// Compact text of a value; invalid UTF-8 in strings is replaced rather than thrown on.
std::string DumpJson(const OrderedJson& value);
std::string DumpJson(const nlohmann::json& value);

// A float as the JSON number with its shortest text ("0.1", not "0.10000000149011612").
double JsonFloat(float value);

// Writes a record through its `OrderedJson ToJson(const T&)`.
template <typename T>
std::string ToJsonText(const T& record) {
    return DumpJson(ToJson(record));
}

// Reads a record through its `void FromJson(const JsonReader&, T&)`, starting from `def`: fields
// missing from the text keep the values of `def`. Text that is not a JSON object gives `def`
// and a warning naming `what`. No exception escapes.
template <typename T>
T FromJsonOr(std::string_view text, T def, std::string_view what) {
    auto parsed = ParseJson(text, what);
    if (!parsed) return def;
    if (!parsed->is_object()) {
        engine::Log::Warning("JsonRecord: " + std::string(what) + " is not a JSON object; using the default");
        return def;
    }
    try {
        T out = def;
        FromJson(JsonReader(*parsed, what), out);
        return out;
    } catch (const std::exception& e) {
        engine::Log::Warning("JsonRecord: cannot read " + std::string(what) + ": " + e.what() +
                             "; using the default");
        return def;
    }
}

// A bare list of ints ("[2,0,5]").
std::string IntListToJson(const std::vector<int>& values);
// `def` when the text is not an array of integers (with a warning naming `what`).
std::vector<int> IntListFromJson(std::string_view text, const std::vector<int>& def, std::string_view what);

}  // namespace platform

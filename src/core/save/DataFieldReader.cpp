/*
 * Copies typed fields out of one JSON record into the caller's variables, checking kind and range
 * first. A getter writes its target only when the value passes; otherwise the target keeps its
 * built-in value and a line goes into the shared error list. Reading goes on after an error, so
 * one pass can gather many problems. The usual path is ReadFile, one reader per record with its
 * getters and OnlyFields, then Report on the collected list.
 */
#include "core/save/DataFieldReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/util/Log.h"

// The record and the error list are held by reference, so both must outlive the reader. A record
// that is not an object is reported once here; Field then returns null silently, which avoids a
// further "missing" line for each required field.
DataFieldReader::DataFieldReader(const nlohmann::json& record, std::string file, std::string recordName,
                                 std::vector<std::string>& errors)
    : record_json_(record), file_(std::move(file)), record_(std::move(recordName)), errors_(errors) {
    if (!record_json_.is_object()) {
        errors_.push_back(file_ + ": record '" + record_ + "': expected an object");
    }
}

void DataFieldReader::Error(const char* field, const std::string& problem) {
    errors_.push_back(file_ + ": record '" + record_ + "': field '" + field + "': " + problem);
}

bool DataFieldReader::Has(const char* field) const {
    return record_json_.is_object() && record_json_.contains(field);
}

// Returns a pointer into the record itself, not a copy. A field written as JSON null counts as
// present, so it reaches the kind checks of the getters and is reported there, even when optional.
const nlohmann::json* DataFieldReader::Field(const char* field, bool required) {
    if (!record_json_.is_object()) return nullptr;
    auto it = record_json_.find(field);
    if (it == record_json_.end()) {
        if (required) Error(field, "missing");
        return nullptr;
    }
    return &*it;
}

void DataFieldReader::Float(const char* field, float& out, float min, float max, bool required) {
    auto* v = Field(field, required);
    if (!v) return;
    if (!v->is_number()) {
        Error(field, "expected a number");
        return;
    }
    double d = v->get<double>();
    // The finite test is needed on its own, because NaN compares false with both limits and would
    // slip through. Both limits are themselves allowed values.
    if (!std::isfinite(d) || d < min || d > max) {
        std::ostringstream s;
        s << "value " << d << " outside " << min << " .. " << max;
        Error(field, s.str());
        return;
    }
    out = static_cast<float>(d);
}

void DataFieldReader::Int(const char* field, int& out, int min, int max, bool required) {
    auto* v = Field(field, required);
    if (!v) return;
    // Goes by how the number is written: 3 passes, 3.0 is a floating-point value and is refused.
    if (!v->is_number_integer()) {
        Error(field, "expected an integer");
        return;
    }
    auto i = v->get<long long>();
    // The range is checked in the wide type before narrowing, so 3000000000 is reported instead of
    // wrapping into an int.
    if (i < min || i > max) {
        Error(field, "value " + std::to_string(i) + " outside " + std::to_string(min) + " .. " +
                         std::to_string(max));
        return;
    }
    out = static_cast<int>(i);
}

void DataFieldReader::Bool(const char* field, bool& out, bool required) {
    auto* v = Field(field, required);
    if (!v) return;
    if (!v->is_boolean()) {
        Error(field, "expected true or false");
        return;
    }
    out = v->get<bool>();
}

void DataFieldReader::String(const char* field, std::string& out, bool required, bool allowEmpty) {
    auto* v = Field(field, required);
    if (!v) return;
    if (!v->is_string()) {
        Error(field, "expected a string");
        return;
    }
    auto s = v->get<std::string>();
    if (!allowEmpty && s.empty()) {
        Error(field, "must not be empty");
        return;
    }
    out = std::move(s);
}

void DataFieldReader::Vector2(const char* field, engine::Vector2& out, bool required) {
    auto* v = Field(field, required);
    if (!v) return;
    // The order matters: size and elements are looked at once the value is known to be an array of
    // two.
    bool ok = v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number();
    if (ok) {
        double x = (*v)[0].get<double>(), y = (*v)[1].get<double>();
        ok = std::isfinite(x) && std::isfinite(y);
        if (ok) {
            out = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
            return;
        }
    }
    Error(field, "expected [x, y]");
}

void DataFieldReader::EnumName(const char* field, int& out, const std::vector<std::string>& names,
                               bool required) {
    auto* v = Field(field, required);
    if (!v) return;
    if (v->is_string()) {
        auto s = v->get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == s) {
                out = static_cast<int>(i);
                return;
            }
        }
    }
    // A value that is not a string and a name that is not in the list both end here, with the
    // accepted names spelled out.
    std::string list;
    for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
    Error(field, "expected one of " + list);
}

void DataFieldReader::OnlyFields(std::initializer_list<const char*> known) {
    if (!record_json_.is_object()) return;
    for (auto it = record_json_.begin(); it != record_json_.end(); ++it) {
        bool found = false;
        for (const char* k : known) {
            if (it.key() == k) {
                found = true;
                break;
            }
        }
        if (!found) Error(it.key().c_str(), "unknown field");
    }
}

std::optional<nlohmann::json> DataFieldReader::ReadFile(const std::string& path,
                                                        std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(FileName(path) + ": cannot be read (" + path + ")");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off, so bad text comes back as a discarded value. The
    // kind of the top-level value is left for the caller to check.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        errors.push_back(FileName(path) + ": not valid JSON");
        return std::nullopt;
    }
    return json;
}

std::string DataFieldReader::FileName(const std::string& path) {
    // Takes the last "/data/" in the path and skips its leading slash, so "/a/data/b/data/c.json"
    // gives "data/c.json".
    auto at = path.rfind("/data/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

bool DataFieldReader::Report(const std::vector<std::string>& errors) {
    for (auto& e : errors) engine::Log::Error(e);
    return errors.empty();
}

#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/Math.h"

// Reads the fields of one design-data record and collects every problem as a line that names
// the file, the record and the field. Missing optional fields leave the target untouched, so a
// record only states what differs from the built-in values.
class DataFieldReader {
public:
    DataFieldReader(const nlohmann::json& record, std::string file, std::string recordName,
                    std::vector<std::string>& errors);

    bool Has(const char* field) const;
    void Float(const char* field, float& out, float min, float max, bool required = false);
    void Int(const char* field, int& out, int min, int max, bool required = false);
    void Bool(const char* field, bool& out, bool required = false);
    void String(const char* field, std::string& out, bool required = false, bool allowEmpty = true);
    void Vector2(const char* field, engine::Vector2& out, bool required = false);
    // An enumeration written by name; `names[i]` is the name of value i.
    void EnumName(const char* field, int& out, const std::vector<std::string>& names, bool required = false);
    // Every field not in `known` is an error (a misspelt field would otherwise be ignored).
    void OnlyFields(std::initializer_list<const char*> known);

    void Error(const char* field, const std::string& problem);
    const std::string& File() const { return file_; }
    const std::string& Record() const { return record_; }

    // Reads a JSON file; nullopt (with an error line naming the file) when missing or malformed.
    static std::optional<nlohmann::json> ReadFile(const std::string& path, std::vector<std::string>& errors);
    // "/src/klonders/data/settings.json" -> "data/settings.json" for messages; other paths whole.
    static std::string FileName(const std::string& path);
    // Logs every error line; true when there were none.
    static bool Report(const std::vector<std::string>& errors);

private:
    const nlohmann::json* Field(const char* field, bool required);

    const nlohmann::json& record_json_;
    std::string file_;
    std::string record_;
    std::vector<std::string>& errors_;
};

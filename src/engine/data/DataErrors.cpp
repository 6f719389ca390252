/*
 * Renders collected complaints as text, searches them by fragment, and turns a non-empty
 * collection into one exception.
 */
#include "engine/data/DataErrors.h"

namespace engine {

std::string DataError::ToString() const {
    std::string s = file;
    if (!record.empty()) s += ": record \"" + record + "\"";
    // The separator depends on the record: `a.json: record "r1", field "hp": ...` with one,
    // `a.json: field "hp": ...` without.
    if (!field.empty()) s += (record.empty() ? ": field \"" : ", field \"") + field + "\"";
    s += ": " + message;
    return s;
}

// Fragments match as substrings, so an empty one matches every complaint.
bool DataErrors::Has(std::string_view file, std::string_view record, std::string_view field) const {
    for (auto& e : errors_) {
        if (e.file.find(file) != std::string::npos && e.record.find(record) != std::string::npos &&
            e.field.find(field) != std::string::npos)
            return true;
    }
    return false;
}

std::string DataErrors::Message() const {
    if (errors_.empty()) return {};
    std::string s =
        "design data has " + std::to_string(errors_.size()) + (errors_.size() == 1 ? " error:" : " errors:");
    for (auto& e : errors_) s += "\n  " + e.ToString();
    return s;
}

void DataErrors::ThrowIfAny() const {
    if (!errors_.empty()) throw DataLoadError(Message());
}

}  // namespace engine

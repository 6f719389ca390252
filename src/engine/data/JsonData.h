#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/data/DataErrors.h"

namespace engine {

using Json = nlohmann::json;
class JsonNode;

// Small JSON helpers shared by the design-data loader and its readers.
struct JsonData {
    // "a number", "a string", "an object", ... for messages.
    static const char* TypeName(const Json& value);
    static const char* TypeName(const JsonNode& value);

    // True when `d` is finite and within float's range, so narrowing it gives no infinity.
    static bool FitsFloat(double d) {
        return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
    }

    // Reads and parses one file. A missing, unreadable or malformed file adds a complaint under
    // `displayName` (with the parser's line and column) and gives nothing.
    static std::optional<Json> ReadFile(const std::string& path, const std::string& displayName,
                                        DataErrors& errors);

    // Lists and objects nested deeper than this are refused while parsing: a copy, a compare
    // or a dump of a value recurses once per level, and a few thousand levels would end the
    // stack.
    static constexpr int kMaxDepth = 256;

    // Parses text; a malformed text, a number out of range (1e400) or nesting deeper than
    // kMaxDepth adds a complaint under `displayName` naming its line and column. Never throws.
    static std::optional<Json> Parse(const std::string& text, const std::string& displayName,
                                     DataErrors& errors);
    // The general library's parser alone, with the same complaints: what the quick reader of
    // JsonDocument hands a text to when it is unsure of it.
    static std::optional<Json> ParseWithLibrary(const std::string& text, const std::string& displayName,
                                                DataErrors& errors);
};

}  // namespace engine

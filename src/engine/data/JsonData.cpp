#include "engine/data/JsonData.h"

#include <fstream>
#include <sstream>

namespace engine {

const char* JsonData::TypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
            return "binary data";
        case Json::value_t::discarded:
            return "nothing";
    }
    return "something";
}

std::optional<Json> JsonData::Parse(const std::string& text, const std::string& displayName,
                                    DataErrors& errors) {
    try {
        return Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        // Turn the byte offset into a line and column a designer can find.
        std::size_t byte = e.byte == 0 ? 0 : e.byte - 1;
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        if (auto p = what.rfind(": "); p != std::string::npos) what = what.substr(p + 2);
        errors.Add(displayName, "", "",
                   "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": " + what);
    }
    return std::nullopt;
}

std::optional<Json> JsonData::ReadFile(const std::string& path, const std::string& displayName,
                                       DataErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.Add(displayName, "", "", "cannot be read (missing or not readable: " + path + ")");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), displayName, errors);
}

}  // namespace engine

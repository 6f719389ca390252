#include "engine/data/JsonData.h"

#include <type_traits>

#include "engine/data/JsonDocument.h"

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

const char* JsonData::TypeName(const JsonNode& value) {
    switch (value.kind()) {
        case JsonNode::Kind::Null:
            return "null";
        case JsonNode::Kind::Object:
            return "an object";
        case JsonNode::Kind::List:
            return "a list";
        case JsonNode::Kind::String:
            return "a string";
        case JsonNode::Kind::Bool:
            return "a bool";
        case JsonNode::Kind::Unsigned:
        case JsonNode::Kind::Integer:
            return "an integer";
        case JsonNode::Kind::Float:
            return "a number";
    }
    return "something";
}

namespace {

// Builds the document like the library's own parser but keeps the first error's position, which
// the library's out-of-range error (a number such as 1e400) does not carry.
class PositionedDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit PositionedDomParser(Json& root) : json_sax_dom_parser(root, /*allow_exceptions=*/false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        if (!failed) {
            failed = true;
            byte = position;
            // A number out of range is reported after it has been read: point at its start.
            if (std::is_same_v<Exception, nlohmann::detail::out_of_range> && token.size() < position)
                byte = position - token.size() + 1;
            message = ex.what();
        }
        return json_sax_dom_parser::parse_error(position, "", ex);
    }

    bool start_object(std::size_t length) { return Deeper() && json_sax_dom_parser::start_object(length); }
    bool start_array(std::size_t length) { return Deeper() && json_sax_dom_parser::start_array(length); }
    bool end_object() {
        --depth;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth;
        return json_sax_dom_parser::end_array();
    }

    bool failed = false;
    bool tooDeep = false;
    std::size_t byte = 0;
    std::string message;

private:
    // Stops the parse before the document holds a level past the limit; the message's position
    // is found afterwards (the parser does not tell it here).
    bool Deeper() {
        if (++depth <= JsonData::kMaxDepth) return true;
        if (!failed) {
            failed = tooDeep = true;
            message = "nested deeper than " + std::to_string(JsonData::kMaxDepth) + " levels";
        }
        return false;
    }
    int depth = 0;
};

// The byte offset (counted from 1) of the bracket that opens level kMaxDepth + 1, skipping
// strings and comments as the parser does; 0 when there is none.
std::size_t TooDeepAt(const std::string& text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos) return 0;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) return 0;
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonData::kMaxDepth) return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

}  // namespace

std::optional<Json> JsonData::Parse(const std::string& text, const std::string& displayName,
                                    DataErrors& errors) {
    auto doc = JsonDocument::Parse(text, displayName, errors);
    if (!doc) return std::nullopt;
    return JsonDocument::ToJson(doc->Root());
}

std::optional<Json> JsonData::ParseWithLibrary(const std::string& text, const std::string& displayName,
                                               DataErrors& errors) {
    Json root;
    PositionedDomParser sax(root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &sax, Json::input_format_t::json, /*strict=*/true,
                             /*ignore_comments=*/true);
    } catch (const Json::exception& e) {
        // The parser reports through the handler; anything thrown past it is still this file's fault.
        if (!sax.failed) {
            sax.failed = true;
            sax.message = e.what();
        }
    }
    if (ok && !sax.failed) return root;
    if (sax.tooDeep) sax.byte = TooDeepAt(text);

    // Turn the byte offset into a line and column a designer can find.
    std::size_t byte = sax.byte == 0 ? 0 : sax.byte - 1;
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string what = sax.message;
    // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
    if (auto p = what.rfind(": "); p != std::string::npos) what = what.substr(p + 2);
    if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
        what = what.substr(p + 2);
    errors.Add(displayName, "", "",
               "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                   ": " + what);
    return std::nullopt;
}

std::optional<Json> JsonData::ReadFile(const std::string& path, const std::string& displayName,
                                       DataErrors& errors) {
    auto doc = JsonDocument::ReadFile(path, displayName, errors);
    if (!doc) return std::nullopt;
    return JsonDocument::ToJson(doc->Root());
}

}  // namespace engine

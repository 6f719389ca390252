#include "engine/data/JsonData.h"

#include <charconv>
#include <cstdio>
#include <type_traits>

#include "engine/text/RichText.h"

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

// Reads well-formed documents straight into the tree, several times faster than the library's
// parser. It gives up at anything it is not sure of (a fault, a byte-order mark, a number it
// cannot hold exactly as the library would); the library then parses the text again, so every
// tree and every message stays the library's own.
class QuickReader {
public:
    QuickReader(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool Document(Json& out) {
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;
        return Skip() && p_ != end_ && Value(out, 0) && Skip() && p_ == end_;
    }

private:
    // White space and comments; false on a comment the reader does not take.
    bool Skip() {
        while (p_ != end_) {
            const char c = *p_;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
                ++p_;
            } else if (c == '/') {
                if (end_ - p_ < 2) return false;
                if (p_[1] == '/') {
                    for (p_ += 2; p_ != end_ && *p_ != '\n' && *p_ != '\r'; ++p_)
                        if (*p_ == '\0') return false;
                } else if (p_[1] == '*') {
                    for (p_ += 2;; ++p_) {
                        if (end_ - p_ < 2 || *p_ == '\0') return false;
                        if (p_[0] == '*' && p_[1] == '/') break;
                    }
                    p_ += 2;
                } else {
                    return false;
                }
            } else {
                break;
            }
        }
        return true;
    }

    bool Value(Json& out, int depth) {
        switch (*p_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                return Literal("true", out, Json(true));
            case 'f':
                return Literal("false", out, Json(false));
            case 'n':
                return Literal("null", out, Json(nullptr));
            default:
                return Number(out);
        }
    }

    bool Literal(std::string_view word, Json& out, Json value) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        out = std::move(value);
        return true;
    }

    bool Object(Json& out, int depth) {
        if (depth > JsonData::kMaxDepth) return false;
        out = Json::object();
        auto& object = *out.get_ptr<Json::object_t*>();
        ++p_;
        if (!Skip() || p_ == end_) return false;
        if (*p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        while (true) {
            if (*p_ != '"' || !String(key) || !Skip() || p_ == end_ || *p_ != ':') return false;
            ++p_;
            if (!Skip() || p_ == end_) return false;
            // The last of two equal keys stands, as with the library.
            Json& slot = object.try_emplace(object.end(), std::move(key))->second;
            if (!Value(slot, depth) || !Skip() || p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Skip() || p_ == end_) return false;
            key.clear();
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > JsonData::kMaxDepth) return false;
        out = Json::array();
        auto& array = *out.get_ptr<Json::array_t*>();
        ++p_;
        if (!Skip() || p_ == end_) return false;
        if (*p_ == ']') {
            ++p_;
            return true;
        }
        while (true) {
            if (!Value(array.emplace_back(), depth) || !Skip() || p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            if (!Skip() || p_ == end_) return false;
        }
    }

    bool Number(Json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        } else {
            return false;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            if (++p_ == end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        // Whole numbers the integer types cannot hold, and floats out of a double's range, go back
        // to the library, which has its own rule for each.
        if (whole && negative) {
            Json::number_integer_t v = 0;
            auto [end, ec] = std::from_chars(start, p_, v);
            if (ec != std::errc() || end != p_) return false;
            out = v;
        } else if (whole) {
            Json::number_unsigned_t v = 0;
            auto [end, ec] = std::from_chars(start, p_, v);
            if (ec != std::errc() || end != p_) return false;
            out = v;
        } else {
            double v = 0;
            auto [end, ec] = std::from_chars(start, p_, v);
            if (ec != std::errc() || end != p_ || !std::isfinite(v)) return false;
            out = v;
        }
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Hex4(unsigned& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(p_[i]);
            if (h < 0) return false;
            out = out * 16 + static_cast<unsigned>(h);
        }
        p_ += 4;
        return true;
    }

    // The length of the well-formed UTF-8 sequence at p_ (lead byte 0x80 or above), 0 if none.
    std::size_t Utf8Length() const {
        const auto at = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const auto in = [&](std::ptrdiff_t i, unsigned lo, unsigned hi) {
            return i < end_ - p_ && at(i) >= lo && at(i) <= hi;
        };
        const unsigned lead = at(0);
        if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
        if (lead == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (lead == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (lead >= 0xF1 && lead <= 0xF3)
            return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (lead == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    bool String(std::string& out) {
        ++p_;
        while (true) {
            const char* run = p_;
            while (p_ != end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            out.append(run, p_);
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const std::size_t n = Utf8Length();
                if (n == 0) return false;
                out.append(p_, n);
                p_ += n;
                continue;
            }
            if (++p_ == end_) return false;
            switch (*p_++) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp) || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    RichText::AppendUtf8(out, cp);
                    break;
                }
                default:
                    return false;
            }
        }
    }

    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<Json> JsonData::Parse(const std::string& text, const std::string& displayName,
                                    DataErrors& errors) {
    {
        Json root;
        if (QuickReader(text.data(), text.data() + text.size()).Document(root)) return root;
    }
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
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        errors.Add(displayName, "", "", "cannot be read (missing or not readable: " + path + ")");
        return std::nullopt;
    }
    // Read whole, in blocks, into one string: no stream buffers and no second copy.
    std::string text;
    char block[1 << 16];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) text.append(block, n);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        errors.Add(displayName, "", "", "cannot be read (missing or not readable: " + path + ")");
        return std::nullopt;
    }
    return Parse(text, displayName, errors);
}

}  // namespace engine

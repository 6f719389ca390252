#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FontMetrics.h"
#include "engine/util/Math.h"

namespace engine {

struct TextStyle {
    Color color = Color::white();
    float size = 14;
    FontStyle fontStyle = FontStyle::Normal;
};

// One visible character of a text, with the style its tags give it.
struct RichGlyph {
    char32_t codepoint = 0;
    int sourceIndex = 0;   // byte index of the character in the source string (tags counted)
    int sourceLength = 1;  // bytes of its UTF-8 encoding
    TextStyle style;
};

// Rich-text markup: <color=#rrggbb>, <color=#rrggbbaa>, <color=red>, <size=N>, <b>, <i> and their
// closing tags. Spaces around the name, the '=' and the value are allowed ("<size = 9>",
// "< color =#cc0000>"), as are quotes around the value. A tag that is not one of these, or whose value
// does not parse, is shown as written. A closing tag pops the innermost open tag of its kind; one with
// nothing open is dropped. Invalid UTF-8 bytes read as U+FFFD, one per byte.
class RichText {
public:
    static std::vector<RichGlyph> Parse(std::string_view text, bool richText, const TextStyle& base);
    // The text without its tags (what Parse would show).
    static std::string StripTags(std::string_view text);
    static bool ParseColor(std::string_view value, Color& out);

    // Decodes the UTF-8 character at `i`; `length` gets its byte count (at least 1).
    static char32_t DecodeUtf8(std::string_view text, std::size_t i, int& length);
    static void AppendUtf8(std::string& out, char32_t codepoint);
};

}  // namespace engine

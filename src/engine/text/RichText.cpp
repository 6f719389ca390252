/*
 * Turns marked-up UTF-8 into glyphs that each carry a finished style, in one pass from left to
 * right. At each '<' Parse hands the text up to '>' to ReadTag; a recognised tag changes the
 * running style, and anything else is shown as characters. DecodeUtf8 tells Parse how far to move
 * on, so its length must never be 0. StripTags runs the same pass, which keeps both in agreement
 * on what a tag is.
 */
#include "engine/text/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative char values, which bytes above
    // 0x7F can be.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one pair of matching quotes and the blanks inside them; a lone or mismatched quote stays
// and makes the value fail to parse later.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return Trim(s.substr(1, s.size() - 2));
    return s;
}

enum class TagKind { None, Color, Size, Bold, Italic };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Color color;
    float size = 0;
};

TagKind KindOf(const std::string& name) {
    if (name == "color" || name == "colour") return TagKind::Color;
    if (name == "size") return TagKind::Size;
    if (name == "b") return TagKind::Bold;
    if (name == "i") return TagKind::Italic;
    return TagKind::None;
}

// Accepts a positive, finite number with an optional "px", so "12", "12.5" and "12 px" pass.
// "150%" fails because the whole value must be consumed, and "+2" because from_chars takes no plus
// sign. On failure out is left alone.
bool ParseSize(std::string_view v, float& out) {
    if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v = Trim(v.substr(0, v.size() - 2));
    if (v.empty()) return false;
    float f = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    if (ec != std::errc() || ptr != v.data() + v.size() || !std::isfinite(f) || f <= 0) return false;
    out = f;
    return true;
}

// Reads the tag whose text (without '<' and '>') is `body`.
Tag ReadTag(std::string_view body) {
    // The kind stays None until name and value are both accepted, which is how Parse learns that
    // <size=abc> or a bare <color> is ordinary text.
    Tag tag;
    body = Trim(body);
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        // Everything after the slash must be the name, so "</size=9>" is no tag.
        tag.kind = KindOf(Lower(Trim(body.substr(1))));
        return tag;
    }
    std::string_view name = body, value;
    bool hasValue = false;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = Trim(body.substr(0, eq));
        value = Unquote(Trim(body.substr(eq + 1)));
        hasValue = true;
    }
    TagKind kind = KindOf(Lower(name));
    switch (kind) {
        case TagKind::Color:
            if (hasValue && RichText::ParseColor(value, tag.color)) tag.kind = kind;
            break;
        case TagKind::Size:
            if (hasValue && ParseSize(value, tag.size)) tag.kind = kind;
            break;
        case TagKind::Bold:
        case TagKind::Italic:
            // Bold and italic take no value: <b=1> is shown as written.
            if (!hasValue) tag.kind = kind;
            break;
        case TagKind::None:
            break;
    }
    return tag;
}

FontStyle StyleOf(bool bold, bool italic) {
    // Depends on FontStyle being bit flags: 1 | 2 gives 3, BoldAndItalic. Parse tests the same two
    // bits in the base style.
    return static_cast<FontStyle>((bold ? 1 : 0) | (italic ? 2 : 0));
}

struct NamedColor {
    const char* name;
    Color color;
};
// Names must be lower case here, since ParseColor lowers its input before comparing. Note that
// "green" is half intensity and "lime" is full.
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"orange", {1, 0.647058845f, 0, 1}},
    {"brown", {0.647058845f, 0.164705887f, 0.164705887f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"maroon", {0.5f, 0, 0, 1}},
    {"navy", {0, 0, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},
};

}  // namespace

// Leaves out unchanged when no name matches. Short hex such as "#fff" is refused by the length
// test, which allows only 6 or 8 digits after the '#'.
bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Trim(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        // Only the hex forms with '#' count here: a bare word is a colour name.
        return (value.size() == 7 || value.size() == 9) && Color::TryParseHtml(std::string(value), out);
    }
    std::string name = Lower(value);
    for (const auto& c : kNamedColors) {
        if (name == c.name) {
            out = c.color;
            return true;
        }
    }
    return false;
}

// The index must lie inside the string, as the first byte is read unchecked.
char32_t RichText::DecodeUtf8(std::string_view s, std::size_t i, int& length) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    // Set before any check so that each failing return consumes one byte; decoding then resumes at
    // the very next byte.
    length = 1;
    if (b0 < 0x80) return b0;
    int n = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(n) > s.size()) return 0xFFFD;
    for (int k = 1; k < n; ++k) {
        unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it reads as U+FFFD and the 80 that
    // follows becomes a second one.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    length = n;
    return cp;
}

// Picks the shortest encoding, for example U+00E9 becomes C3 A9. Surrogates and values above
// 0x10FFFF are not checked for, so the caller must pass a valid character.
void RichText::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::vector<RichGlyph> RichText::Parse(std::string_view text, bool richText, const TextStyle& base) {
    std::vector<RichGlyph> out;
    // Each glyph uses at least one byte, so the vector never has to grow.
    out.reserve(text.size());
    // Stacks let an inner tag end without losing the outer one: after
    // <color=red>a<color=blue>b</color>c the c is red again. Each kind is tracked apart from the
    // others, so tags may overlap, as in <b><i></b></i>.
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Counters rather than flags, so that nested <b> tags need as many closings. The base style is
    // kept separately, and </b> cannot switch off a bold base.
    int bold = 0, italic = 0;
    bool baseBold = (static_cast<int>(base.fontStyle) & 1) != 0;
    bool baseItalic = (static_cast<int>(base.fontStyle) & 2) != 0;

    std::size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            // A tag runs to the next '>' with no '<' or line break inside.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != '>' && text[end] != '<' && text[end] != '\n') ++end;
            // In "1 < 2 <b>" the search stops at the second '<', so the first is shown and the
            // second is still read as a tag.
            if (end < text.size() && text[end] == '>') {
                Tag tag = ReadTag(text.substr(i + 1, end - i - 1));
                if (tag.kind != TagKind::None) {
                    if (!tag.closing) {
                        switch (tag.kind) {
                            case TagKind::Color:
                                colors.push_back(tag.color);
                                break;
                            case TagKind::Size:
                                sizes.push_back(tag.size);
                                break;
                            case TagKind::Bold:
                                ++bold;
                                break;
                            case TagKind::Italic:
                                ++italic;
                                break;
                            case TagKind::None:
                                break;
                        }
                    } else {
                        switch (tag.kind) {
                            case TagKind::Color:
                                if (!colors.empty()) colors.pop_back();
                                break;
                            case TagKind::Size:
                                if (!sizes.empty()) sizes.pop_back();
                                break;
                            case TagKind::Bold:
                                if (bold > 0) --bold;
                                break;
                            case TagKind::Italic:
                                if (italic > 0) --italic;
                                break;
                            case TagKind::None:
                                break;
                        }
                    }
                    // Skips past the '>' without emitting a glyph, also for a closing tag that had
                    // nothing to close.
                    i = end + 1;
                    continue;
                }
            }
        }
        RichGlyph g;
        g.codepoint = DecodeUtf8(text, i, g.sourceLength);
        g.sourceIndex = static_cast<int>(i);
        g.style.color = colors.empty() ? base.color : colors.back();
        g.style.size = sizes.empty() ? base.size : sizes.back();
        g.style.fontStyle = StyleOf(baseBold || bold > 0, baseItalic || italic > 0);
        out.push_back(g);
        i += static_cast<std::size_t>(g.sourceLength);
    }
    return out;
}

// Copies the source bytes instead of encoding the code points again, so invalid bytes come through
// unchanged rather than as U+FFFD. The base style has no effect on the result.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const auto& g : Parse(text, true, TextStyle{}))
        out.append(
            text.substr(static_cast<std::size_t>(g.sourceIndex), static_cast<std::size_t>(g.sourceLength)));
    return out;
}

}  // namespace engine

#pragma once
#include <string_view>
#include <vector>

#include "engine/text/FontMetrics.h"
#include "engine/text/RichText.h"
#include "engine/text/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    TextStyle style;  // base colour, size and style
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;  // multiplies the distance between baselines
    float width = 0;           // the rect the text is laid out in
    float height = 0;
};

// One laid-out line.
struct TextLine {
    int startCharIdx = 0;  // byte index in the source of the line's first character, tags counted
    int firstGlyph = 0;    // into TextLayoutResult::glyphs
    int glyphCount = 0;    // trailing spaces included
    float width = 0;       // trailing spaces not included
    float height = 0;      // tallest glyph's line height on this line
    float ascent = 0;
    float topY = 0;  // from the rect's top edge, negative downwards
    float x = 0;     // from the rect's left edge, after alignment
};

struct PlacedGlyph {
    RichGlyph glyph;
    float x = 0;  // from the line's start
    float advance = 0;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;  // newlines are not glyphs
    float width = 0;                  // widest line
    float height = 0;                 // all lines
    // Lines that fit the rect's height (all of them with vertical overflow).
    int visibleLineCount = 0;
};

// Our own, deterministic line layout: greedy word wrap at spaces, a word wider than the line breaks
// between characters, '\n' always breaks, spaces at a break hang past the edge (they never wrap on their
// own). A line's start is the byte just after the previous line's break, so tags standing between the
// break and the next character belong to the new line. An empty string has no lines.
class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings,
                                   const FontMetrics& metrics);
    // Width of the text without wrapping, and height when wrapped at settings.width.
    static float PreferredWidth(std::string_view text, const TextSettings& settings,
                                const FontMetrics& metrics);
    static float PreferredHeight(std::string_view text, const TextSettings& settings,
                                 const FontMetrics& metrics);
};

}  // namespace engine

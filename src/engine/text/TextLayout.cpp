/*
 * Lays out text in stages: the source is parsed into glyphs, each glyph is measured once, the
 * glyphs are split into ranges, and the ranges are stacked downwards as lines. Truncation and
 * alignment come last, because both need the finished line widths and heights. Breaking and
 * placing share one array of advances, so a line cannot measure differently in the two stages.
 * Glyph positions stay relative to their line, which lets alignment move lines without touching
 * glyphs. The preferred sizes run the same layout with overflow switched on and read its totals.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kFitSlack = 1e-3f;  // float sums of advances must not break a line that fits exactly

struct LineRange {
    int begin, end;  // glyph indexes, end exclusive (a breaking '\n' is outside)
    int startChar;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

int EndOf(const RichGlyph& g) {
    return g.sourceIndex + g.sourceLength;
}

// Only tags stand between two glyphs. At a break, closing tags stay with the line they close and
// opening tags go to the next one, so neither line ends up holding half of a span's markup.
int AfterClosingTags(std::string_view text, int from, int limit) {
    // In "a </b><i>c" the scan starts at byte 2, passes "</b>" and stops at 6, so the new line
    // starts at "<i>". A tag must close before `limit`, the next glyph's first byte, or the scan
    // ends there.
    while (from < limit && text[static_cast<std::size_t>(from)] == '<') {
        std::size_t close = text.find('>', static_cast<std::size_t>(from));
        if (close == std::string_view::npos || static_cast<int>(close) >= limit) break;
        std::size_t k = static_cast<std::size_t>(from) + 1;
        while (k < close && (text[k] == ' ' || text[k] == '\t')) ++k;
        if (k >= close || text[k] != '/') break;
        from = static_cast<int>(close) + 1;
    }
    return from;
}

// With advances of 10 and a width of 45, "ab cde" overflows at 'd' (40 + 10). The line is cut
// after the space, 'c' is carried over with x = 10, and 'd' then fits behind it. Spaces add to x
// but never trigger a break themselves.
std::vector<LineRange> BreakLines(std::string_view text, const std::vector<RichGlyph>& glyphs,
                                  const std::vector<float>& advances, bool wrap, float width) {
    std::vector<LineRange> lines;
    const int n = static_cast<int>(glyphs.size());
    int begin = 0, startChar = 0;
    float x = 0;
    // -1 means the current line has no usable break point yet.
    int breakAt = -1, breakChar = 0;  // where the line would restart after the last space run
    // Set by the first non-space glyph. Wrapping requires it, so a line takes at least one such
    // glyph even at width 0 and the loop always moves on.
    bool hasContent = false;
    auto emit = [&](int end) { lines.push_back({begin, end, startChar}); };

    for (int i = 0; i < n; ++i) {
        const RichGlyph& g = glyphs[static_cast<std::size_t>(i)];
        if (g.codepoint == U'\n') {
            emit(i);
            begin = i + 1;
            startChar = EndOf(g);
            x = 0;
            breakAt = -1;
            hasContent = false;
            continue;
        }
        float adv = advances[static_cast<std::size_t>(i)];
        if (IsSpace(g.codepoint)) {
            x += adv;
            // Leading spaces are not a break point, otherwise a line holding nothing but spaces
            // could be split off.
            if (hasContent) {
                breakAt = i + 1;
                int limit = i + 1 < n ? glyphs[static_cast<std::size_t>(i + 1)].sourceIndex
                                      : static_cast<int>(text.size());
                breakChar = AfterClosingTags(text, EndOf(g), limit);
            }
            continue;
        }
        if (wrap && hasContent && x + adv > width + kFitSlack) {
            if (breakAt > begin) {
                emit(breakAt);
                begin = breakAt;
                startChar = breakChar;
                x = 0;
                // The glyphs after the break have already been passed, so their widths are added
                // up again for the new line. They contain no space, since a space would have moved
                // breakAt.
                for (int k = begin; k < i; ++k) x += advances[static_cast<std::size_t>(k)];
                hasContent = begin < i;
                breakAt = -1;
            }
            // Still too wide (or no space to break at): break between characters.
            if (hasContent && x + adv > width + kFitSlack) {
                emit(i);
                begin = i;
                // hasContent guarantees a glyph before i on this line, so i - 1 is a valid index.
                startChar =
                    AfterClosingTags(text, EndOf(glyphs[static_cast<std::size_t>(i - 1)]), g.sourceIndex);
                x = 0;
                hasContent = false;
                breakAt = -1;
            }
        }
        x += adv;
        hasContent = true;
    }
    // The last line has no break of its own. Text ending in '\n' therefore gets an empty final
    // line, and text made only of tags gets one empty line.
    emit(n);
    return lines;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& settings,
                                    const FontMetrics& metrics) {
    TextLayoutResult result;
    if (text.empty()) return result;

    std::vector<RichGlyph> glyphs = RichText::Parse(text, settings.richText, settings.style);
    std::vector<float> advances(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        advances[i] = metrics.Advance(glyphs[i].codepoint, glyphs[i].style.size, glyphs[i].style.fontStyle);

    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    auto ranges = BreakLines(text, glyphs, advances, wrap, settings.width);

    const float spacing = settings.lineSpacing;
    float y = 0;
    result.lines.reserve(ranges.size());
    result.glyphs.reserve(glyphs.size());
    for (const auto& r : ranges) {
        TextLine line;
        line.startCharIdx = r.startChar;
        // Counted in the output, not in the parsed glyphs, because newlines are dropped: in "a\nb"
        // the 'b' is parsed glyph 2 but placed glyph 1.
        line.firstGlyph = static_cast<int>(result.glyphs.size());
        const int lineIndex = static_cast<int>(result.lines.size());
        float x = 0, contentEnd = 0, height = 0, ascent = 0;
        for (int k = r.begin; k < r.end; ++k) {
            const auto& g = glyphs[static_cast<std::size_t>(k)];
            float adv = advances[static_cast<std::size_t>(k)];
            result.glyphs.push_back(PlacedGlyph{g, x, adv, lineIndex});
            x += adv;
            // Spaces before or between words count towards the width once a later glyph follows;
            // trailing ones never do.
            if (!IsSpace(g.codepoint)) contentEnd = x;
            height = std::max(height, metrics.LineHeight(g.style.size));
            ascent = std::max(ascent, metrics.Ascent(g.style.size));
        }
        // No glyph gives an empty line its size, so the base style does; otherwise blank lines
        // would collapse to nothing.
        if (r.begin == r.end) {
            height = metrics.LineHeight(settings.style.size);
            ascent = metrics.Ascent(settings.style.size);
        }
        line.glyphCount = r.end - r.begin;
        line.width = contentEnd;
        line.height = height;
        line.ascent = ascent;
        line.topY = y;
        // With a height of 20 and a spacing of 1.5 the tops are 0, -30 and -60, and the total
        // height is 90, spacing after the last line included.
        y -= height * spacing;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(line);
    }
    result.height = -y;

    // Lines that fit the rect from the top; the rest are cut when the text truncates.
    int visible = static_cast<int>(result.lines.size());
    float shownHeight = result.height;
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        visible = 0;
        for (const auto& line : result.lines) {
            // The bottom edge is tested without the spacing below it: the third line above needs
            // 80, not 90. Stopping at the first line that does not fit keeps the visible lines a
            // prefix of the list.
            if (-(line.topY - line.height) > settings.height + kFitSlack) break;
            ++visible;
        }
        shownHeight = visible > 0 ? -result.lines[static_cast<std::size_t>(visible - 1)].topY +
                                        result.lines[static_cast<std::size_t>(visible - 1)].height * spacing
                                  : 0.0f;
    }
    result.visibleLineCount = visible;

    const float hf = HorizontalFraction(settings.alignment);
    // Only the shown lines are aligned. A rect of 100 with 60 shown and middle alignment moves
    // every line down by 20. Text taller than the rect gives a negative offset and rises above the
    // top edge.
    const float vOffset = (settings.height - shownHeight) * VerticalFraction(settings.alignment);
    for (auto& line : result.lines) {
        line.x = (settings.width - line.width) * hf;
        line.topY -= vOffset;
    }
    return result;
}

// Without wrapping only '\n' ends a line, so this is the widest of the explicit lines.
float TextLayout::PreferredWidth(std::string_view text, const TextSettings& settings,
                                 const FontMetrics& metrics) {
    TextSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return Layout(text, s, metrics).width;
}

// The horizontal mode is kept, so the text still wraps at settings.width if it was set to; only
// truncation is turned off.
float TextLayout::PreferredHeight(std::string_view text, const TextSettings& settings,
                                  const FontMetrics& metrics) {
    TextSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return Layout(text, s, metrics).height;
}

}  // namespace engine

#include <gtest/gtest.h>

#include <string>

#include "engine/text/FixedWidthFontMetrics.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TtfFontMetrics.h"

using namespace engine;

namespace {

// 10 units per character and 20 per line at size 20.
const FixedWidthFontMetrics kFixed(0.5f, 1.0f);

TextSettings Settings(float width, TextAnchor align = TextAnchor::UpperLeft) {
    TextSettings s;
    s.style.size = 20;
    s.width = width;
    s.height = 1000;
    s.alignment = align;
    return s;
}

std::string Shown(const std::vector<RichGlyph>& glyphs) {
    std::string out;
    for (auto& g : glyphs) RichText::AppendUtf8(out, g.codepoint);
    return out;
}

std::vector<int> Starts(const TextLayoutResult& r) {
    std::vector<int> out;
    for (auto& l : r.lines) out.push_back(l.startCharIdx);
    return out;
}

}  // namespace

TEST(RichText, TagsAndTheirSpacedForms) {
    struct Case {
        const char* source;
        const char* shown;
    };
    const Case cases[] = {
        {"a<b>b</b>c", "abc"},
        {"<size = 9>x</size>", "x"},
        {"< color =#cc0000>x</color>", "x"},
        {"<color=\"red\">x</ color>", "x"},
        {"<color=#12>x", "<color=#12>x"},          // bad value: shown as written
        {"<blink>x</blink>", "<blink>x</blink>"},  // unknown tag
        {"a < c > d", "a < c > d"},
        {"1 <2 <b>3</b>", "1 <2 3"},
        {"</color>x", "x"},  // nothing open: dropped
        {"<b=1>x", "<b=1>x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(RichText::Parse(c.source, true, {})), c.shown) << c.source;
    EXPECT_EQ(Shown(RichText::Parse("<b>x</b>", false, {})), "<b>x</b>");  // rich text off
}

TEST(RichText, StylesNestAndCloseInnermostFirst) {
    TextStyle base;
    base.size = 10;
    auto g = RichText::Parse("<size=30>A<color=#00ff00>B<size = 9>C</size>D</color></size><b><i>E</i>F</b>",
                             true, base);
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0].style.size, 30);
    EXPECT_EQ(g[0].style.color, Color::white());
    EXPECT_EQ(g[1].style.color, Color(0, 1, 0, 1));
    EXPECT_EQ(g[2].style.size, 9);
    EXPECT_EQ(g[3].style.size, 30);
    EXPECT_EQ(g[3].style.color, Color(0, 1, 0, 1));
    EXPECT_EQ(g[4].style.fontStyle, FontStyle::BoldAndItalic);
    EXPECT_EQ(g[5].style.fontStyle, FontStyle::Bold);
    EXPECT_EQ(g[5].style.size, 10);
    EXPECT_EQ(g[1].sourceIndex, 25);  // after "<size=30>A<color=#00ff00>"
}

TEST(RichText, Utf8IndexesAreBytes) {
    auto g = RichText::Parse("\xC3\xA9<b>\xE2\x82\xAC</b>\xFF", true, {});
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].codepoint, U'\u00E9');
    EXPECT_EQ(g[1].codepoint, U'\u20AC');
    EXPECT_EQ(g[1].sourceIndex, 5);
    EXPECT_EQ(g[1].sourceLength, 3);
    EXPECT_EQ(g[2].codepoint, U'\uFFFD');
}

TEST(TextLayout, ColourSpanWrapsAcrossLinesWithSourceStarts) {
    const std::string text = "Hello <color=#ff0000>red world</color> end";
    auto r = TextLayout::Layout(text, Settings(80), kFixed);
    // 8 characters a line: "Hello " | "red " | "world " | "end". The colour tag stands after the first
    // break, so it opens the second line.
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(Starts(r), (std::vector<int>{0, 6, 25, 39}));
    EXPECT_EQ(text.substr(6, 25 - 6), "<color=#ff0000>red ");
    EXPECT_EQ(text.substr(25, 39 - 25), "world</color> ");
    auto glyphAt = [&](int line, int k) {
        return r.glyphs[static_cast<std::size_t>(r.lines[line].firstGlyph + k)];
    };
    EXPECT_EQ(glyphAt(1, 0).glyph.codepoint, U'r');
    EXPECT_EQ(glyphAt(1, 0).glyph.style.color, Color::red());
    EXPECT_EQ(glyphAt(2, 4).glyph.style.color, Color::red());  // the 'd' of world
    EXPECT_EQ(glyphAt(3, 0).glyph.style.color, Color::white());
    EXPECT_FLOAT_EQ(r.lines[0].width, 50);  // the hanging space does not count
    EXPECT_FLOAT_EQ(r.lines[2].topY, -40);
    EXPECT_FLOAT_EQ(r.height, 80);
}

TEST(TextLayout, BreakRules) {
    struct Case {
        const char* text;
        float width;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"abcdefghij", 40, {0, 4, 8}},   // a word wider than the line breaks between characters
        {"ab cdefghij", 40, {0, 3, 7}},  // ... after moving to its own line
        {"one\ntwo", 1000, {0, 4}},
        {"one\n", 1000, {0, 4}},               // a trailing newline opens an empty line
        {"aaaa", 40, {0}},                     // exactly full
        {"aaa    bbb", 40, {0, 7}},            // spaces hang past the edge
        {"ab<b>cd</b>ef", 40, {0, 11}},        // a closing tag stays with the line it closes
        {"abcd<b>ef</b>", 40, {0, 4}},         // an opening tag goes to the new line
        {"<b>ab </b><i>cd</i>", 30, {0, 10}},  // the same at a space break
        {"", 40, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Starts(TextLayout::Layout(c.text, Settings(c.width), kFixed)), c.starts) << c.text;

    auto noWrap = Settings(40);
    noWrap.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Layout("abcdefghij", noWrap, kFixed).lines.size(), 1u);
}

TEST(TextLayout, AlignmentSizesAndTruncation) {
    auto s = Settings(100, TextAnchor::MiddleRight);
    s.height = 100;
    auto r = TextLayout::Layout("ab\nabcd", s, kFixed);
    EXPECT_FLOAT_EQ(r.lines[0].x, 80);
    EXPECT_FLOAT_EQ(r.lines[1].x, 60);
    EXPECT_FLOAT_EQ(r.lines[0].topY, -30);  // 40 high block centred in 100

    // A bigger size on a line makes that line taller.
    auto tall = TextLayout::Layout("a\n<size=40>b</size>", Settings(100), kFixed);
    EXPECT_FLOAT_EQ(tall.lines[1].height, 40);
    EXPECT_FLOAT_EQ(tall.height, 60);

    EXPECT_FLOAT_EQ(TextLayout::PreferredWidth("abc abcdef", Settings(40), kFixed), 100);
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight("abc abcdef", Settings(40), kFixed), 60);  // abc | abcd | ef

    auto small = Settings(40);
    small.height = 45;
    auto cut = TextLayout::Layout("abc abcdef", small, kFixed);
    EXPECT_EQ(cut.lines.size(), 3u);
    EXPECT_EQ(cut.visibleLineCount, 2);
    small.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Layout("abc abcdef", small, kFixed).visibleLineCount, 3);
}

TEST(TtfFontMetrics, DejaVuMeasuresWithoutAWindow) {
    const auto& m = TtfFontMetrics::Shared();
    ASSERT_TRUE(m.ok()) << "DejaVu Sans is installed by the bootstrap (fonts-dejavu-core)";
    EXPECT_GT(m.Advance(U'W', 20, FontStyle::Normal), m.Advance(U'i', 20, FontStyle::Normal));
    EXPECT_FLOAT_EQ(m.Advance(U'W', 40, FontStyle::Normal), 2 * m.Advance(U'W', 20, FontStyle::Normal));
    EXPECT_GT(m.Advance(U'a', 20, FontStyle::Bold), m.Advance(U'a', 20, FontStyle::Normal));
    EXPECT_GT(m.Advance(U'\u4E00', 20, FontStyle::Normal), 0.0f);  // not in the font: still takes room
    EXPECT_GT(m.LineHeight(20), 20.0f);
    EXPECT_LT(m.LineHeight(20), 30.0f);
    // The default layout wraps real text deterministically.
    TextSettings s;
    s.style.size = 30;
    s.width = 200;
    auto a = TextLayout::Layout("The quick brown fox jumps over the lazy dog", s, m);
    auto b = TextLayout::Layout("The quick brown fox jumps over the lazy dog", s, m);
    EXPECT_GT(a.lines.size(), 1u);
    EXPECT_EQ(Starts(a), Starts(b));
    for (auto& l : a.lines) EXPECT_LE(l.width, 200.0f);
}

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/text/TtfFontMetrics.h"

// Layout measures with FreeType; the window and the screenshots draw with SDL2_ttf. Every figure
// must agree, or text would wrap in one place and draw in another. All of Unicode is asked, so
// every glyph of each face is measured (the game's texts among them) and every miss is a miss.
TEST(GlyphMetrics, FreeTypeMeasuresEveryGlyphAsTheGlyphRendererDoes) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const engine::TtfFontMetrics& metrics = engine::TtfFontMetrics::Shared();
    ASSERT_TRUE(metrics.ok());
    const engine::TtfFontMetrics::Files files = engine::TtfFontMetrics::DejaVuSans();
    const std::string* paths[4] = {&files.normal, &files.bold, &files.italic, &files.boldItalic};
    for (int style = 0; style < 4; ++style) {
        SCOPED_TRACE(*paths[style]);
        TTF_Font* font = TTF_OpenFont(paths[style]->c_str(), engine::TtfFontMetrics::kReferenceSize);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        TTF_SetFontKerning(font, 0);
        if (style == 0) {
            EXPECT_EQ(metrics.LineSkipAtReference(), static_cast<float>(TTF_FontLineSkip(font)));
            EXPECT_EQ(metrics.AscentAtReference(), static_cast<float>(TTF_FontAscent(font)));
        }
        int glyphs = 0, wrong = 0;
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            int advance = 0;
            const bool measured =
                TTF_GlyphIsProvided32(font, c) &&
                TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) == 0;
            const std::optional<int> ours = metrics.GlyphAdvance(c, style);
            glyphs += measured;
            if (ours.has_value() == measured && (!measured || *ours == advance)) continue;
            if (++wrong <= 10)
                ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << std::dec << ": SDL2_ttf "
                              << (measured ? std::to_string(advance) : "none") << ", ours "
                              << (ours ? std::to_string(*ours) : "none");
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(glyphs, 5000);  // DejaVu Sans: ASCII, Latin, Greek, Cyrillic and more in each face
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/text/FontMetrics.h"
#include "engine/text/TtfFontMetrics.h"

namespace app {

// Glyphs of DejaVu Sans drawn white through SDL2_ttf, one texture per code point, style and pixel
// size, kept for one SDL renderer. Callers tint them with SDL's colour and alpha modulation.
// Drawing glyph by glyph puts every character exactly where the engine's text layout (which
// measures the same font) placed it.
class GlyphCache {
public:
    struct Glyph {
        SDL_Texture* texture = nullptr;  // null for glyphs with nothing to draw (spaces)
        int width = 0, height = 0;
        int ascent = 0;  // pixels from the texture's top to the baseline
    };
    // A run of glyphs of one size, style and colour, composed into one texture: drawing it once
    // gives the same pixels as drawing its glyphs one by one at their offsets.
    struct Run {
        SDL_Texture* texture = nullptr;  // null when no glyph has anything to draw
        // The box the glyphs ink: clear rows and columns around it are left out.
        int width = 0, height = 0;
        int ascent = 0;  // pixels from the texture's top to the baseline
        int left = 0;    // the texture's left edge from the first glyph's position
        int glyphs = 0;  // glyphs with something to draw
    };

    explicit GlyphCache(SDL_Renderer* renderer,
                        engine::TtfFontMetrics::Files files = engine::TtfFontMetrics::DejaVuSans());
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // False when the normal face could not be opened: text is then skipped (logged once).
    bool ok() const { return ok_; }
    // `pixelSize` is held within 1..kMaxPixelSize.
    const Glyph& Get(char32_t codepoint, int pixelSize, engine::FontStyle style);
    // `offsets`: each glyph's whole-pixel position from the first one's. Colour and alpha are
    // baked in, so the texture is drawn without modulation (the software renderer's fast path).
    const Run& GetRun(std::span<const char32_t> codepoints, std::span<const int> offsets, int pixelSize,
                      engine::FontStyle style, SDL_Color color);
    std::size_t size() const { return glyphs_.size(); }
    // Changes whenever run textures are freed: a run kept by a caller is good while this stays.
    std::uint64_t runGeneration() const { return runGeneration_; }

    static constexpr int kMaxPixelSize = 512;
    // Past this many glyphs the cache starts over, so a run that shows many sizes stays bounded.
    static constexpr std::size_t kMaxGlyphs = 4096;
    static constexpr std::size_t kMaxRuns = 2048;

private:
    TTF_Font* Font(int pixelSize, engine::FontStyle style);
    // The white glyph image SDL_ttf draws (null for blanks); the caller frees it.
    SDL_Surface* RenderGlyph(TTF_Font* font, char32_t codepoint);
    void ClearGlyphs();
    void ClearRuns();

    SDL_Renderer* renderer_;
    engine::TtfFontMetrics::Files files_;
    bool ttfInit_ = false;
    bool ok_ = false;
    std::unordered_map<std::uint32_t, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::string, Run> runs_;
    std::string runKey_;
    std::uint64_t runGeneration_ = 0;
    Glyph empty_;
    Run emptyRun_;
};

}  // namespace app

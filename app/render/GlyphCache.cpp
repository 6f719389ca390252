/*
 * Turns code points into SDL textures through SDL_ttf and keeps them, so that later draws are map
 * lookups. Two paths share the same helpers: one yields a white texture per glyph for the caller
 * to tint, the other composes a whole coloured run into one texture. Both clamp the size, build a
 * key, look it up, and on a miss ask for a face and rendered glyph images. A full map is emptied
 * whole rather than trimmed, so references and textures handed out earlier die with it. For runs,
 * a generation counter tells holders that this happened.
 */
#include "render/GlyphCache.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/util/Log.h"

namespace app {

namespace {

// The smallest box holding every pixel with some alpha of an ARGB8888 surface; false when none has.
bool InkBox(const SDL_Surface* s, SDL_Rect& box) {
    // The box starts inside out, so the first inked pixel sets each edge, and x1 still at -1 after
    // the scan means there was no ink.
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            // Rows are visited top to bottom, so the latest inked row is the bottom edge without a
            // comparison.
            y0 = std::min(y0, y), y1 = y;
        }
    }
    if (x1 < 0) return false;
    // The edges are inclusive, hence the + 1: ink in columns 3 to 7 gives x = 3 and a width of 5.
    box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

}  // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer, engine::TtfFontMetrics::Files files)
    : renderer_(renderer), files_(std::move(files)) {
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("GlyphCache: TTF_Init failed: ") + TTF_GetError());
        return;
    }
    // Recorded apart from ok_, so the destructor still balances TTF_Init when the probe below
    // fails.
    ttfInit_ = true;
    // Probe the normal face once, so a missing font is one clear line rather than one per glyph.
    TTF_Font* probe = TTF_OpenFont(files_.normal.c_str(), 16);
    if (!probe) {
        engine::Log::Error("GlyphCache: cannot open " + files_.normal + ": " + TTF_GetError() +
                           "; text is not drawn");
        return;
    }
    TTF_CloseFont(probe);
    ok_ = true;
}

// The textures go through the renderer that made them, so the cache must be destroyed before that
// renderer. Fonts are closed before TTF_Quit, which shuts down the library they live in.
GlyphCache::~GlyphCache() {
    ClearGlyphs();
    ClearRuns();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfInit_) TTF_Quit();
}

void GlyphCache::ClearGlyphs() {
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
}

void GlyphCache::ClearRuns() {
    for (auto& [key, r] : runs_)
        if (r.texture) SDL_DestroyTexture(r.texture);
    runs_.clear();
    // Callers that kept a run's texture pointer compare this number before using it again; without
    // the step they would draw a destroyed texture.
    ++runGeneration_;
}

// Opens a face on first use and keeps it until the destructor. The low two bits of the key hold
// the style and the rest the size, so 16 px bold is 16 * 4 + 1 = 65. A failed open is stored as
// null too, so it is not tried again for that size and style.
TTF_Font* GlyphCache::Font(int pixelSize, engine::FontStyle style) {
    const int s = static_cast<int>(style) & 3;
    const std::uint32_t key = static_cast<std::uint32_t>(pixelSize) << 2 | static_cast<std::uint32_t>(s);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string* path = &files_.normal;
    if (s == 1 && !files_.bold.empty()) path = &files_.bold;
    if (s == 2 && !files_.italic.empty()) path = &files_.italic;
    if (s == 3 && !files_.boldItalic.empty()) path = &files_.boldItalic;
    TTF_Font* font = TTF_OpenFont(path->c_str(), pixelSize);
    // A styled file that does not open falls back to the normal face, as an empty path already
    // does above.
    if (!font && path != &files_.normal) font = TTF_OpenFont(files_.normal.c_str(), pixelSize);
    if (font) {
        // The layout measures unhinted advances without kerning; draw the same way.
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        TTF_SetFontKerning(font, 0);
    }
    fonts_[key] = font;
    return font;
}

const GlyphCache::Glyph& GlyphCache::Get(char32_t codepoint, int pixelSize, engine::FontStyle style) {
    if (!ok_) return empty_;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The clamped size keeps the fields apart: 512 * 4 + 3 = 2051 fits in the 16 bits below the
    // code point.
    const std::uint64_t key = static_cast<std::uint64_t>(codepoint) << 16 |
                              static_cast<std::uint64_t>(pixelSize) << 2 |
                              static_cast<std::uint64_t>(static_cast<int>(style) & 3);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // Emptied before the insertion, so the glyph returned now survives; references from earlier
    // calls do not.
    if (glyphs_.size() >= kMaxGlyphs) ClearGlyphs();

    Glyph g;
    TTF_Font* font = Font(pixelSize, style);
    if (font) {
        g.ascent = TTF_FontAscent(font);
        if (SDL_Surface* surface = RenderGlyph(font, codepoint)) {
            g.width = surface->w;
            g.height = surface->h;
            g.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        }
    }
    // Blanks and failed renders are stored as well, with a null texture, so they cost one attempt
    // and then a lookup.
    return glyphs_.emplace(key, g).first->second;
}

SDL_Surface* GlyphCache::RenderGlyph(TTF_Font* font, char32_t codepoint) {
    if (codepoint <= 0x20 || codepoint == 0xA0) return nullptr;
    // Code points past the font's range (and unpaired surrogates) draw as U+FFFD.
    char32_t cp = codepoint;
    if (cp > 0x10FFFF || !TTF_GlyphIsProvided32(font, cp)) cp = 0xFFFD;
    // White, because colour modulation multiplies: the tint then comes out as the exact colour
    // asked for.
    return TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
}

const GlyphCache::Run& GlyphCache::GetRun(std::span<const char32_t> codepoints, std::span<const int> offsets,
                                          int pixelSize, engine::FontStyle style, SDL_Color color) {
    if (!ok_ || codepoints.empty() || offsets.size() != codepoints.size()) return emptyRun_;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const int s = static_cast<int>(style) & 3;
    // The key is the raw bytes of everything that affects the pixels. Code points and offsets come
    // in equal numbers, so the key's length fixes where one list ends and the other starts. The
    // buffer is a member so that its storage is reused between lookups.
    runKey_.clear();
    auto put = [this](const void* p, std::size_t n) { runKey_.append(static_cast<const char*>(p), n); };
    put(&pixelSize, sizeof pixelSize);
    put(&s, sizeof s);
    put(&color, sizeof color);
    put(codepoints.data(), codepoints.size_bytes());
    put(offsets.data(), offsets.size_bytes());
    auto it = runs_.find(runKey_);
    if (it != runs_.end()) return it->second;
    if (runs_.size() >= kMaxRuns) ClearRuns();

    Run run;
    TTF_Font* font = Font(pixelSize, style);
    if (!font) return runs_.emplace(runKey_, run).first->second;
    run.ascent = TTF_FontAscent(font);
    std::vector<SDL_Surface*> images(codepoints.size(), nullptr);
    int lo = 0, hi = 0, height = 0;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        images[i] = RenderGlyph(font, codepoints[i]);
        if (!images[i]) continue;
        // The first drawn glyph seeds both ends, so a leading blank does not widen the canvas.
        // Images 8 and 7 wide at offsets 0 and 9 give lo = 0, hi = 16.
        if (run.glyphs++ == 0) lo = offsets[i], hi = offsets[i] + images[i]->w;
        lo = std::min(lo, offsets[i]);
        hi = std::max(hi, offsets[i] + images[i]->w);
        height = std::max(height, images[i]->h);
    }
    if (run.glyphs > 0) {
        SDL_Surface* canvas =
            SDL_CreateRGBSurfaceWithFormat(0, hi - lo, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas) {
            // Clear in the run's colour, so blending coloured glyphs over it keeps that colour and
            // adds up their coverage as drawing them one by one would.
            SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
            SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, color.r, color.g, color.b, 0));
            for (std::size_t i = 0; i < images.size(); ++i) {
                if (!images[i]) continue;
                SDL_SetSurfaceBlendMode(images[i], SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceColorMod(images[i], color.r, color.g, color.b);
                SDL_SetSurfaceAlphaMod(images[i], color.a);
                SDL_Rect at{offsets[i] - lo, 0, images[i]->w, images[i]->h};
                SDL_BlitSurface(images[i], nullptr, canvas, &at);
            }
            // Only the inked box: the clear rows and columns around it would be blended for nothing.
            SDL_Rect ink{0, 0, 0, 0};
            if (InkBox(canvas, ink)) {
                // This surface borrows the canvas's pixels, so the canvas must stay alive until
                // the texture has been made from them.
                SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormatFrom(
                    static_cast<Uint8*>(canvas->pixels) + ink.y * canvas->pitch + ink.x * 4, ink.w, ink.h, 32,
                    canvas->pitch, SDL_PIXELFORMAT_ARGB8888);
                if (inked) {
                    run.texture = SDL_CreateTextureFromSurface(renderer_, inked);
                    SDL_FreeSurface(inked);
                }
                if (run.texture) SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
                run.width = ink.w;
                run.height = ink.h;
                // Trimming moves the texture's origin, so both anchors follow: with 4 clear rows
                // cut from the top, the baseline lies 4 pixels nearer to the texture's top.
                run.left = lo + ink.x;
                run.ascent -= ink.y;
            }
            SDL_FreeSurface(canvas);
        }
    }
    for (SDL_Surface* image : images)
        if (image) SDL_FreeSurface(image);
    return runs_.emplace(runKey_, run).first->second;
}

}  // namespace app

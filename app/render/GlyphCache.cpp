#include "render/GlyphCache.h"

#include <algorithm>
#include <string>

#include "engine/util/Log.h"

namespace app {

GlyphCache::GlyphCache(SDL_Renderer* renderer, engine::TtfFontMetrics::Files files)
    : renderer_(renderer), files_(std::move(files)) {
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("GlyphCache: TTF_Init failed: ") + TTF_GetError());
        return;
    }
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

GlyphCache::~GlyphCache() {
    ClearGlyphs();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfInit_) TTF_Quit();
}

void GlyphCache::ClearGlyphs() {
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
}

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
    const std::uint64_t key = static_cast<std::uint64_t>(codepoint) << 16 |
                              static_cast<std::uint64_t>(pixelSize) << 2 |
                              static_cast<std::uint64_t>(static_cast<int>(style) & 3);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    if (glyphs_.size() >= kMaxGlyphs) ClearGlyphs();

    Glyph g;
    TTF_Font* font = Font(pixelSize, style);
    if (font) {
        g.ascent = TTF_FontAscent(font);
        if (codepoint > 0x20 && codepoint != 0xA0) {
            // Code points past the font's range (and unpaired surrogates) draw as U+FFFD.
            char32_t cp = codepoint;
            if (cp > 0x10FFFF || !TTF_GlyphIsProvided32(font, cp)) cp = 0xFFFD;
            SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
            if (surface) {
                g.width = surface->w;
                g.height = surface->h;
                g.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
                SDL_FreeSurface(surface);
            }
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace app

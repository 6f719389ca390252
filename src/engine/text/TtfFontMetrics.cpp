#include "engine/text/TtfFontMetrics.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr int kReferenceSize = 100;  // glyphs are measured at this size and scaled
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackLineHeight = 1.16f;
constexpr float kFallbackAscent = 0.93f;
}  // namespace

struct TtfFontMetrics::Face {
    TTF_Font* font = nullptr;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

TtfFontMetrics::Files TtfFontMetrics::DejaVuSans() {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    return {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
            dir + "DejaVuSans-BoldOblique.ttf"};
}

TtfFontMetrics::TtfFontMetrics(const Files& files) {
    for (auto& a : ascii_) a.fill(-1.0f);
    if (TTF_Init() != 0) {
        Log::Error(std::string("TtfFontMetrics: TTF_Init failed: ") + TTF_GetError());
        return;
    }
    ttfInit_ = true;
    const std::string* paths[4] = {&files.normal, &files.bold, &files.italic, &files.boldItalic};
    for (int i = 0; i < 4; ++i) {
        const std::string& path = *paths[i];
        if (path.empty() || !std::filesystem::exists(path)) {
            if (i == 0) Log::Error("TtfFontMetrics: font file not found: " + path);
            continue;
        }
        TTF_Font* font = TTF_OpenFont(path.c_str(), kReferenceSize);
        if (!font) {
            Log::Error("TtfFontMetrics: cannot open " + path + ": " + TTF_GetError());
            continue;
        }
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
        TTF_SetFontKerning(font, 0);
        faces_[static_cast<std::size_t>(i)] = std::make_unique<Face>();
        faces_[static_cast<std::size_t>(i)]->font = font;
    }
    if (!faces_[0]) return;
    ok_ = true;
    lineSkipRef_ = static_cast<float>(TTF_FontLineSkip(faces_[0]->font));
    ascentRef_ = static_cast<float>(TTF_FontAscent(faces_[0]->font));
}

TtfFontMetrics::~TtfFontMetrics() {
    for (auto& f : faces_) f.reset();
    if (ttfInit_) TTF_Quit();
}

float TtfFontMetrics::AdvanceAtReference(char32_t codepoint, int style) const {
    if (codepoint < 0x20 && codepoint != U'\t') return 0.0f;
    if (codepoint == U'\t') return 4.0f * AdvanceAtReference(U' ', style);
    const Face* face = faces_[static_cast<std::size_t>(style)].get();
    if (!face) face = faces_[0].get();
    int advance = 0;
    if (!TTF_GlyphIsProvided32(face->font, codepoint) ||
        TTF_GlyphMetrics32(face->font, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        // Missing glyphs draw as the replacement box, which is about as wide as a '?'.
        if (codepoint == U'?') return kReferenceSize * kFallbackAdvance;
        return AdvanceAtReference(U'?', style);
    }
    return static_cast<float>(advance);
}

float TtfFontMetrics::Advance(char32_t codepoint, float fontSize, FontStyle style) const {
    if (!ok_) return (codepoint < 0x20 && codepoint != U'\t') ? 0.0f : fontSize * kFallbackAdvance;
    int s = static_cast<int>(style) & 3;
    auto si = static_cast<std::size_t>(s);
    float ref;
    if (codepoint < 128) {
        float& slot = ascii_[si][codepoint];
        if (slot < 0) slot = AdvanceAtReference(codepoint, s);
        ref = slot;
    } else {
        auto it = other_[si].find(codepoint);
        if (it == other_[si].end())
            it = other_[si].emplace(codepoint, AdvanceAtReference(codepoint, s)).first;
        ref = it->second;
    }
    return ref * fontSize / static_cast<float>(kReferenceSize);
}

float TtfFontMetrics::LineHeight(float fontSize) const {
    if (!ok_) return fontSize * kFallbackLineHeight;
    return lineSkipRef_ * fontSize / static_cast<float>(kReferenceSize);
}

float TtfFontMetrics::Ascent(float fontSize) const {
    if (!ok_) return fontSize * kFallbackAscent;
    return ascentRef_ * fontSize / static_cast<float>(kReferenceSize);
}

const TtfFontMetrics& TtfFontMetrics::Shared() {
    static TtfFontMetrics shared(DejaVuSans());
    return shared;
}

}  // namespace engine

/*
 * Measures glyphs by loading them from up to four FreeType faces at one reference size and scaling
 * the result linearly to the size asked for. Advances are cached per style and codepoint, so a
 * glyph is loaded from the font once. The caches are filled from const calls, so callers on
 * several threads must lock around an instance. Without a normal face, every measure becomes a
 * fixed fraction of the font size.
 */
#include "engine/text/TtfFontMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

#include "engine/util/Log.h"

namespace engine {

namespace {
// Fractions of the font size, used when no normal face is open; the advance also stands in for a
// font without a '?'.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackLineHeight = 1.16f;
constexpr float kFallbackAscent = 0.93f;

// 26.6 fixed point up to whole pixels: the renderer sizes and places its glyphs the same way, so
// layout and drawing agree to the pixel.
long CeilPixels(FT_Pos v) {
    // There are 64 units to a pixel: 64 gives 127 >> 6 = 1, while 65 gives 128 >> 6 = 2.
    return (v + 63) >> 6;
}
}  // namespace

// Owns one FreeType face and must be destroyed before the library that made it.
struct TtfFontMetrics::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

TtfFontMetrics::Files TtfFontMetrics::DejaVuSans() {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    return {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
            dir + "DejaVuSans-BoldOblique.ttf"};
}

TtfFontMetrics::TtfFontMetrics(const Files& files) {
    // Negative marks a slot as not measured yet; 0 cannot, because control characters really have
    // no advance.
    for (auto& a : ascii_) a.fill(-1.0f);
    FT_Library library = nullptr;
    if (const FT_Error e = FT_Init_FreeType(&library)) {
        Log::Error("TtfFontMetrics: FreeType did not start (error " + std::to_string(e) + ")");
        return;
    }
    library_ = library;
    // The position in this list is the style index used for faces_ and both caches.
    const std::string* paths[4] = {&files.normal, &files.bold, &files.italic, &files.boldItalic};
    for (int i = 0; i < 4; ++i) {
        const std::string& path = *paths[i];
        if (path.empty() || !std::filesystem::exists(path)) {
            // Only the normal file is reported as missing, since the other styles can fall back to
            // it.
            if (i == 0) Log::Error("TtfFontMetrics: font file not found: " + path);
            continue;
        }
        FT_Face face = nullptr;
        FT_Error e = FT_New_Face(library, path.c_str(), 0, &face);
        if (!e && !FT_IS_SCALABLE(face)) e = FT_Err_Invalid_File_Format;
        // Sizes are in 1/64 point, and a resolution of 0 means 72 dpi, where a point is a pixel.
        // The em is thus kReferenceSize pixels high.
        if (!e) e = FT_Set_Char_Size(face, 0, kReferenceSize * 64, 0, 0);
        if (e) {
            Log::Error("TtfFontMetrics: cannot open " + path + " (FreeType error " + std::to_string(e) + ")");
            if (face) FT_Done_Face(face);
            continue;
        }
        faces_[static_cast<std::size_t>(i)] = std::make_unique<Face>();
        faces_[static_cast<std::size_t>(i)]->face = face;
    }
    // Other styles alone are not enough: line metrics and the fallback both come from the normal
    // face.
    if (!faces_[0]) return;
    ok_ = true;
    const FT_Face normal = faces_[0]->face;
    // The scale turns font units into 26.6 pixels. With 1000 units per em, a height of 1164
    // becomes 7450, which rounds up to 117 pixels.
    const FT_Fixed scale = normal->size->metrics.y_scale;
    lineSkipRef_ = static_cast<float>(CeilPixels(FT_MulFix(normal->height, scale)));
    ascentRef_ = static_cast<float>(CeilPixels(FT_MulFix(normal->ascender, scale)));
}

TtfFontMetrics::~TtfFontMetrics() {
    // Faces go first, because closing the library frees any it still holds and a later
    // FT_Done_Face would free them again.
    for (auto& f : faces_) f.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::optional<int> TtfFontMetrics::GlyphAdvance(char32_t codepoint, int style) const {
    // The style indexes the array directly, so it must be 0 to 3.
    const Face* face = faces_[static_cast<std::size_t>(style)].get();
    if (!face) face = faces_[0].get();
    if (!face) return std::nullopt;
    const FT_UInt index = FT_Get_Char_Index(face->face, codepoint);
    // Unhinted, so that an advance does not depend on the size it was measured at.
    if (index == 0 || FT_Load_Glyph(face->face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING) != 0)
        return std::nullopt;
    return static_cast<int>(CeilPixels(face->face->glyph->advance.x));
}

float TtfFontMetrics::AdvanceAtReference(char32_t codepoint, int style) const {
    // Control characters, '\n' included, take no room; a tab is four spaces wide rather than a
    // jump to a tab stop.
    if (codepoint < 0x20 && codepoint != U'\t') return 0.0f;
    if (codepoint == U'\t') return 4.0f * AdvanceAtReference(U' ', style);
    if (const std::optional<int> advance = GlyphAdvance(codepoint, style))
        return static_cast<float>(*advance);
    // Missing glyphs draw as the replacement box, which is about as wide as a '?'.
    if (codepoint == U'?') return kReferenceSize * kFallbackAdvance;
    // Ends after one step, as a missing '?' returns a fixed width above.
    return AdvanceAtReference(U'?', style);
}

float TtfFontMetrics::Advance(char32_t codepoint, float fontSize, FontStyle style) const {
    if (!ok_) return (codepoint < 0x20 && codepoint != U'\t') ? 0.0f : fontSize * kFallbackAdvance;
    // Masking keeps the index inside the four style slots.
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
    // An advance of 64 at the reference size of 100 becomes 16 at size 25.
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

// Built on the first call and kept until the program exits, so the reference stays valid.
const TtfFontMetrics& TtfFontMetrics::Shared() {
    static TtfFontMetrics shared(DejaVuSans());
    return shared;
}

}  // namespace engine

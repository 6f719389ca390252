#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/text/FontMetrics.h"

namespace engine {

// Glyph metrics read with FreeType from a TrueType file (no window, no renderer needed). Each style opens its
// own face (DejaVu ships bold and oblique files); a style whose file is missing measures as Normal.
// Advances are taken unhinted at a reference size and scaled, so they do not depend on the size asked.
// Whole pixels at that size, rounded up as the glyph renderer rounds them.
class TtfFontMetrics : public FontMetrics {
public:
    struct Files {
        std::string normal, bold, italic, boldItalic;
    };
    static Files DejaVuSans();  // the system's DejaVu Sans files

    explicit TtfFontMetrics(const Files& files);
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    // False when the normal face could not be opened; the metrics then measure like a
    // FixedWidthFontMetrics(0.55) so that text still lays out.
    bool ok() const { return ok_; }

    float Advance(char32_t codepoint, float fontSize, FontStyle style) const override;
    float LineHeight(float fontSize) const override;
    float Ascent(float fontSize) const override;

    // The one shared DejaVu Sans instance (opened on first use).
    static const TtfFontMetrics& Shared();

    static constexpr int kReferenceSize = 100;
    // At the reference size: the distance between baselines, the height above the baseline,
    // and a glyph's advance in the style's face (nothing when the face has no such glyph).
    float LineSkipAtReference() const { return lineSkipRef_; }
    float AscentAtReference() const { return ascentRef_; }
    std::optional<int> GlyphAdvance(char32_t codepoint, int style) const;

private:
    struct Face;
    float AdvanceAtReference(char32_t codepoint, int style) const;

    void* library_ = nullptr;  // FreeType's, kept out of this header
    std::array<std::unique_ptr<Face>, 4> faces_;
    bool ok_ = false;
    float lineSkipRef_ = 0;
    float ascentRef_ = 0;
    mutable std::array<std::array<float, 128>, 4> ascii_{};
    mutable std::array<std::unordered_map<char32_t, float>, 4> other_;
};

}  // namespace engine

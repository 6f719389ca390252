#pragma once

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Measures glyphs for text layout. Sizes are in UI units (reference pixels); all results scale
// linearly with the font size so that layout is the same at every canvas scale.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point.
    virtual float Advance(char32_t codepoint, float fontSize, FontStyle style) const = 0;
    // Distance from one baseline to the next at spacing 1.
    virtual float LineHeight(float fontSize) const = 0;
    // Height above the baseline.
    virtual float Ascent(float fontSize) const = 0;

    // The metrics texts use when they name none: set by the app or a test; when unset, the shared
    // DejaVu Sans metrics (or, without that font, a fixed-width stand-in, with an error logged once).
    static const FontMetrics& Default();
    static void SetDefault(const FontMetrics* metrics);  // nullptr restores the built-in default
};

}  // namespace engine

#pragma once
#include "engine/text/FontMetrics.h"

namespace engine {

// Every glyph is `advanceFactor` x the font size wide (bold and italic too); lines are
// `lineHeightFactor` x the size apart. Deterministic widths for tests and a fallback without fonts.
class FixedWidthFontMetrics : public FontMetrics {
public:
    explicit FixedWidthFontMetrics(float advanceFactor = 0.5f, float lineHeightFactor = 1.0f,
                                   float ascentFactor = 0.8f)
        : advance_(advanceFactor), lineHeight_(lineHeightFactor), ascent_(ascentFactor) {}

    float Advance(char32_t codepoint, float fontSize, FontStyle style) const override;
    float LineHeight(float fontSize) const override { return fontSize * lineHeight_; }
    float Ascent(float fontSize) const override { return fontSize * ascent_; }

private:
    float advance_;
    float lineHeight_;
    float ascent_;
};

}  // namespace engine

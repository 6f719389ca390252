#include "engine/text/FixedWidthFontMetrics.h"

namespace engine {

float FixedWidthFontMetrics::Advance(char32_t codepoint, float fontSize, FontStyle) const {
    // Control characters take no room; everything else, spaces included, is one cell.
    if (codepoint < 0x20 && codepoint != U'\t') return 0.0f;
    return fontSize * advance_;
}

}  // namespace engine

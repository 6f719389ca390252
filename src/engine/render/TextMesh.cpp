/*
 * Estimates a text's box from its longest line and line count, without font metrics, then shifts
 * it by the anchor and converts it to world space.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

namespace engine {

float TextMesh::lineHeight() const {
    return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 13) / 10.0f;
}

int TextMesh::lineCount() const {
    if (text.empty()) return 0;
    // A trailing '\n' counts as one more, empty line.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

Rect TextMesh::localRect() const {
    std::size_t longest = 0, run = 0;
    for (char c : text) {
        if (c == '\n') {
            longest = std::max(longest, run);
            run = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count code points, not bytes
            ++run;
        }
    }
    longest = std::max(longest, run);
    float h = lineHeight();
    float w = static_cast<float>(longest) * h * 0.55f;
    int lines = lineCount();
    // Spacing stretches only the steps between lines: three lines of height 1 at spacing 1.5 give
    // 1 + 2 * 1.5 = 4.
    float height = lines == 0 ? 0.0f : h + static_cast<float>(lines - 1) * h * lineSpacing;
    // Needs TextAnchor to be numbered row by row, three to a row.
    int col = static_cast<int>(anchor) % 3;  // left, centre, right
    int row = static_cast<int>(anchor) / 3;  // upper, middle, lower
    float x = col == 0 ? 0.0f : (col == 1 ? -w / 2 : -w);
    float y = row == 0 ? -height : (row == 1 ? -height / 2 : 0.0f);
    return Rect(x, y, w, height);
}

Bounds TextMesh::bounds() const {
    return LocalRectBounds(localRect());
}

}  // namespace engine

/*
 * Fits the logical screen into an output of another size and converts points and rectangles
 * between the two. Fit fixes the scale and offsets that the conversions rely on. Both directions
 * flip y, since the screen counts up and the output down.
 */
#include "render/ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace app {

ScreenMapping ScreenMapping::Fit(int screenWidth, int screenHeight, int outputWidth, int outputHeight) {
    ScreenMapping m;
    // Sizes below 1 become 1, so the divisions here and in ToScreen never meet a zero.
    m.screenWidth = std::max(1, screenWidth);
    m.screenHeight = std::max(1, screenHeight);
    m.outputWidth = std::max(1, outputWidth);
    m.outputHeight = std::max(1, outputHeight);
    const float sx = static_cast<float>(m.outputWidth) / static_cast<float>(m.screenWidth);
    const float sy = static_cast<float>(m.outputHeight) / static_cast<float>(m.screenHeight);
    // The smaller ratio keeps the whole screen visible: 1080x1920 in 1000x960 gives 0.5, with
    // 230-pixel bars left and right.
    m.scale = std::min(sx, sy);
    m.offsetX = (static_cast<float>(m.outputWidth) - m.scale * static_cast<float>(m.screenWidth)) * 0.5f;
    m.offsetY = (static_cast<float>(m.outputHeight) - m.scale * static_cast<float>(m.screenHeight)) * 0.5f;
    return m;
}

engine::Vector2 ScreenMapping::ToScreen(float outX, float outY) const {
    // Undoes ToOutput without clamping, so points over the bars land outside the screen's range.
    return {(outX - offsetX) / scale, static_cast<float>(screenHeight) - (outY - offsetY) / scale};
}

SDL_Rect ScreenMapping::ScreenArea() const {
    return ToOutputRect(
        engine::Rect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)));
}

SDL_Rect ScreenMapping::ToOutputRect(const engine::Rect& r) const {
    SDL_FPoint a = ToOutput(r.x, r.y + r.height);  // top-left
    SDL_FPoint b = ToOutput(r.x + r.width, r.y);   // bottom-right
    // The 0.001 absorbs float error, so an edge at 10.0004 doesn't round out to 11.
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) + 0.001f));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) + 0.001f));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) - 0.001f));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) - 0.001f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace app

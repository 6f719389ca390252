#pragma once
#include <SDL.h>

#include "engine/util/Math.h"

namespace app {

// Where the logical screen (the engine's pixels, origin bottom-left, y up) lands in an output of
// another size (the window or a screenshot): scaled to fit, centred, the rest left as bars.
struct ScreenMapping {
    int screenWidth = 1080, screenHeight = 1920;
    int outputWidth = 540, outputHeight = 960;
    float scale = 0.5f;              // output pixels per screen pixel
    float offsetX = 0, offsetY = 0;  // output position of the screen's top-left corner

    static ScreenMapping Fit(int screenWidth, int screenHeight, int outputWidth, int outputHeight);

    SDL_FPoint ToOutput(float x, float y) const {
        return {offsetX + x * scale, offsetY + (static_cast<float>(screenHeight) - y) * scale};
    }
    SDL_FPoint ToOutput(engine::Vector2 p) const { return ToOutput(p.x, p.y); }
    // Output pixel (top-left origin) back to screen pixels.
    engine::Vector2 ToScreen(float outX, float outY) const;
    // The output rectangle the screen covers.
    SDL_Rect ScreenArea() const;
    // A screen-space rectangle (y up) as an output rectangle (rounded outwards).
    SDL_Rect ToOutputRect(const engine::Rect& screenRect) const;
};

}  // namespace app

#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/util/Math.h"

// Copies a sprite's pixels into a texture of its own. Sprites are placeholders (a coloured box),
// so the copy is the sprite's rectangle in pixels, filled with its colour.
class SpriteToTextureConverter {
public:
    struct Texture {
        int width = 0;
        int height = 0;
        std::vector<engine::Color> pixels;  // row by row from the bottom left
        engine::Color GetPixel(int x, int y) const;
    };

    // The sprite's rect size: its size x pixelsPerUnit, rounded, at least 1 x 1.
    static Texture Convert(const engine::Sprite& sprite);
};

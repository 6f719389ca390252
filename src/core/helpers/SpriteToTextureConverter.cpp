/*
 * Builds a single-colour pixel grid from a sprite's size and colour. Convert gets both sides from
 * Side and fills the grid; GetPixel reads it and returns the clear colour outside it.
 */
#include "core/helpers/SpriteToTextureConverter.h"

#include <algorithm>
#include <cmath>

namespace {
// A broken size must not ask for gigabytes.
constexpr int kMaxSide = 8192;

// 1.28 units at 100 pixels per unit give 128. Zero and non-finite sizes give 1, and a negative
// size counts by its magnitude.
int Side(float units, float pixelsPerUnit) {
    float px = units * pixelsPerUnit;
    if (!std::isfinite(px)) return 1;
    return std::clamp(static_cast<int>(std::lround(std::fabs(px))), 1, kMaxSide);
}
}  // namespace

engine::Color SpriteToTextureConverter::Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::clear();
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

SpriteToTextureConverter::Texture SpriteToTextureConverter::Convert(const engine::Sprite& sprite) {
    Texture t;
    t.width = Side(sprite.size.x, sprite.pixelsPerUnit);
    t.height = Side(sprite.size.y, sprite.pixelsPerUnit);
    t.pixels.assign(static_cast<size_t>(t.width) * static_cast<size_t>(t.height), sprite.color);
    return t;
}

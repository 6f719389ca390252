/*
 * Checks that a sprite converts to a texture of its size in pixels, filled with its colour, with
 * extreme sizes clamped.
 */
#include <gtest/gtest.h>

#include "core/helpers/SpriteToTextureConverter.h"

using engine::Color;

TEST(SpriteToTextureConverter, CopyHasTheSpriteRectInPixels) {
    engine::Sprite sprite;
    sprite.size = {1.5f, 0.5f};
    sprite.pixelsPerUnit = 100;
    sprite.color = Color(0.2f, 0.4f, 0.6f, 1);
    auto texture = SpriteToTextureConverter::Convert(sprite);
    // The width is 1.5 * 100 = 150, so x 149 is the last column and x 150 reads as clear.
    EXPECT_EQ(texture.width, 150);
    EXPECT_EQ(texture.height, 50);
    EXPECT_EQ(texture.GetPixel(149, 49), sprite.color);
    EXPECT_EQ(texture.GetPixel(150, 0), Color::clear());

    sprite.size = {1e9f, 0.0f};  // broken sizes stay bounded
    texture = SpriteToTextureConverter::Convert(sprite);
    EXPECT_EQ(texture.width, 8192);
    EXPECT_EQ(texture.height, 1);
}

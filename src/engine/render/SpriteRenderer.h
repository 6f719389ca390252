#pragma once
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size
    Sliced,  // nine-slice stretched to size()
    Tiled,   // repeated to fill size()
};

// Draws a placeholder sprite (a coloured, labelled box) at its object's transform.
class SpriteRenderer : public Renderer {
public:
    const Sprite* sprite = nullptr;  // points into the sprite registry; none draws nothing
    Color color = Color::white();    // multiplies the sprite's colour
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    // By id from the main registry; an unknown id warns once and shows the missing-sprite stand-in.
    void SetSprite(std::string_view id);
    void SetSprite(const Sprite* s) { sprite = s; }

    // The drawn size in local units: the sprite's own size in Simple mode; in Sliced and Tiled
    // modes the size set with SetSize (the sprite's size until one is set). Zero without a sprite
    // in Simple mode.
    Vector2 size() const;
    void SetSize(Vector2 size);

    // The drawn rectangle in local space, placed by the sprite's pivot and mirrored by the flips.
    Rect localRect() const;
    Bounds bounds() const override;
    // The colour to draw: the sprite's colour times color.
    Color drawColor() const;

private:
    Vector2 size_{0, 0};
    bool sizeSet_ = false;
};

}  // namespace engine

/*
 * Works out the box and colour of a drawn sprite: size() picks the dimensions, localRect() places
 * them around the pivot, and bounds() takes that rectangle to world space.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteRegistry.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view id) {
    sprite = &SpriteRegistry::Get(id);
}

Vector2 SpriteRenderer::size() const {
    if (drawMode == SpriteDrawMode::Simple || !sizeSet_) return sprite ? sprite->size : Vector2{0, 0};
    return size_;
}

void SpriteRenderer::SetSize(Vector2 s) {
    size_ = s;
    sizeSet_ = true;
}

Rect SpriteRenderer::localRect() const {
    Vector2 s = size();
    Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    // Flipping mirrors about the object's origin: with pivot 0.25 and width 2 the left edge moves
    // from -0.5 to -1.5.
    float px = flipX ? 1.0f - pivot.x : pivot.x;
    float py = flipY ? 1.0f - pivot.y : pivot.y;
    return Rect(-px * s.x, -py * s.y, s.x, s.y);
}

Bounds SpriteRenderer::bounds() const {
    return LocalRectBounds(localRect());
}

Color SpriteRenderer::drawColor() const {
    return sprite ? sprite->color * color : color;
}

}  // namespace engine

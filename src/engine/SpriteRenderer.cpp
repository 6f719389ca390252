/*
 * Derives the size, local rect, world bounds and tint to draw with from the sprite and the
 * renderer's own settings, with fallbacks for when no sprite is set.
 */
#include "engine/SpriteRenderer.h"

#include "engine/SpriteRegistry.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view id) { sprite = &SpriteRegistry::Get(id); }

Vector2 SpriteRenderer::size() const {
    // An explicit size counts only outside Simple mode and after SetSize has run.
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
    // Flipping mirrors the rect about the pivot: with pivot.x 0.25 and width 4, x runs from -1 to
    // 3, flipped from -3 to 1.
    float px = flipX ? 1.0f - pivot.x : pivot.x;
    float py = flipY ? 1.0f - pivot.y : pivot.y;
    return Rect(-px * s.x, -py * s.y, s.x, s.y);
}

Bounds SpriteRenderer::bounds() const {
    Rect r = localRect();
    Matrix4x4 m = transform()->localToWorldMatrix();
    // All four corners are needed, since under rotation any of them can be the outermost.
    Bounds b(m.MultiplyPoint({r.xMin(), r.yMin(), 0}), Vector3::zero());
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMin(), 0}));
    b.Encapsulate(m.MultiplyPoint({r.xMin(), r.yMax(), 0}));
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
    return b;
}

Color SpriteRenderer::drawColor() const { return sprite ? sprite->color * color : color; }

}  // namespace engine

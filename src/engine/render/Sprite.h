#pragma once
#include <string>

#include "engine/util/Math.h"

namespace engine {

// Placeholder art: a sprite is a named size, pivot, colour and short label (data/sprites.json).
// Renderers and UI images hold a pointer into the sprite registry; sprites live as long as it.
struct Sprite {
    std::string id;
    Vector2 size{1, 1};         // world units at scale 1 (UI: reference pixels = size * pixelsPerUnit)
    Vector2 pivot{0.5f, 0.5f};  // normalised
    Color color = Color::white();
    std::string label;
    float pixelsPerUnit = 100.0f;
    // Nine-slice borders in pixels (left, bottom, right, top) for sliced drawing.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

}  // namespace engine

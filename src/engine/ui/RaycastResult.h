#pragma once
#include "engine/util/Math.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

// One raycast target under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas whose sorting placed it
    int depth = -1;            // draw order over all canvases: higher is drawn later (on top)
    Vector2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
};

}  // namespace engine

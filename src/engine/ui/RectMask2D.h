#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips its children to its rect (screen-aligned bounds), for drawing and for pointers; needs no
// graphic of its own.
class RectMask2D : public Component {
public:
    // Insets of the clip rect from the rect's edges.
    float paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

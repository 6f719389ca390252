#pragma once
#include "engine/util/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in this frame's touch list. Positions are screen pixels from the bottom-left corner.
struct Touch {
    int fingerId = -1;  // -1: the empty touch (returned for an index outside the list)
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    float deltaTime = 0;    // seconds since this touch last changed (0 on Began)
    int tapCount = 0;       // 1 for a single tap, 2 for a quick second tap nearby, ...
    TouchPhase phase = TouchPhase::Began;
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace engine

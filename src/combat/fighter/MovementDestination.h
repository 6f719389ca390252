#pragma once
#include "engine/util/Math.h"

// How a fighter gets somewhere; also the idle / walk / run pose it shows.
enum class MovementState { IDLE = 0, WALKING = 1, RUNNING = 2 };

// A point a fighter walks or runs to. IDLE means "arrive at once".
struct MovementDestination {
    engine::Vector3 targetDestination;
    MovementState movementType = MovementState::IDLE;

    MovementDestination() = default;
    MovementDestination(engine::Vector3 destination, MovementState type)
        : targetDestination(destination), movementType(type) {}

    // 2D distance at most nearRange.
    static bool IsPositionsNear(engine::Vector3 pos1, engine::Vector3 pos2, float nearRange);
};

/*
 * Compares x and y only, so depth does not count, and a distance of exactly nearRange is near.
 */
#include "combat/fighter/MovementDestination.h"

bool MovementDestination::IsPositionsNear(engine::Vector3 pos1, engine::Vector3 pos2, float nearRange) {
    return engine::Vector2::Distance(pos1.xy(), pos2.xy()) <= nearRange;
}

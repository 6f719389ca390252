/*
 * Lays the arrow along a flick: Show turns both screen points into world points, lengthens a short
 * flick, then sizes, turns and places the parts before switching the object on. Without a camera
 * it stays hidden.
 */
#include "player/input/SwipeResponse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "player/input/TapResponse.h"
#include "player/input/TouchRecord.h"

void SwipeResponse::SetRotation(float zRotation) {
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, zRotation));
}

void SwipeResponse::ScaleBody(float length) {
    if (!body) return;
    // A length of 1.0 leaves a shaft of 0.6; 0.3 leaves 0.
    body->SetSize({std::max(length - lengthDeduction, 0.0f), body->size().y});
}

void SwipeResponse::Show(const TouchRecord& record) {
    engine::Vector3 a3, b3;
    // Uses the fixed touch-down point, since the anchor may have been dragged along.
    if (!ScreenToMarkWorld(record.originalReadOnly, a3) ||
        !ScreenToMarkWorld(record.currentScreenPosition, b3))
        return;
    const engine::Vector2 a = a3.xy();
    engine::Vector2 b = b3.xy();
    engine::Vector2 v = b - a;
    float length = v.magnitude();
    if (length < minSwipeLength) {
        // A flick with no length at all has no direction: it points right.
        const engine::Vector2 direction = length > 0.0f ? v / length : engine::Vector2{1.0f, 0.0f};
        // From (0, 0) to (0.3, 0.4) the length is 0.5, so b moves to (0.6, 0.8) and the length
        // becomes 1.
        b = a + direction * minSwipeLength;
        v = b - a;
        length = v.magnitude();
    }
    ScaleBody(length);
    SetRotation(std::atan2(v.y, v.x) * 57.295776f);
    const float z = transform()->position().z;
    transform()->SetPosition(engine::Vector3(a.x + offset.x, a.y + offset.y, z));
    // Placed after the root has turned and moved, which would otherwise carry this child away from
    // b.
    if (head) head->SetPosition(engine::Vector3(b.x + offset.x, b.y + offset.y, head->position().z));
    gameObject()->SetActive(true);
}

/*
 * Mirrors the steering drag as an arrow, deciding anew in each LateUpdate whether to pose and show
 * it or to hide it.
 */
#include "stage/DirectionArrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "player/PlayerAction.h"
#include "player/input/PlayerController.h"

void DirectionArrow::LateUpdate() {
    const PlayerController* c = controller.get();
    if (!c || (c->playerAction && c->playerAction->isDead)) {
        Hide();
        return;
    }
    const TouchRecord steering = c->recorder.GetMovementTouchRecord();
    if (c->moveEnabled && steering.id != -1)
        SetArrowDirection(steering.GetDirection());
    else
        Hide();
}

void DirectionArrow::SetArrowDirection(engine::Vector2 direction) {
    if (!arrowTransform) return;
    const float magnitude = direction.magnitude();
    // A drag of 200 units at the default scale puts the arrow 0.2 down the y axis.
    arrowTransform->SetLocalPosition({0.0f, -magnitude * arrowOffsetScale, 0.0f});
    if (arrowBaseTransform && magnitude > 0.0f) {
        // The arrow points down at rest, hence the 90: a drag to the right gives 0 + 90 and a drag
        // straight down gives -90 + 90 = 0.
        const float degrees = std::atan2(direction.y, direction.x) * 57.29578f + 90.0f;
        arrowBaseTransform->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
    }
    arrowTransform->gameObject()->SetActive(true);
}

void DirectionArrow::Hide() {
    if (arrowTransform) arrowTransform->gameObject()->SetActive(false);
}

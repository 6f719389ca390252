/*
 * Measures one finger against its anchor; Update has to run once per frame for the press time to
 * be right.
 */
#include "player/input/TouchRecord.h"

#include "core/settings/GlobalSettings.h"
#include "engine/core/Time.h"

bool TouchRecord::HasDragged() const {
    return maxMovementFromOrigin > GlobalSettings::pressError();
}

bool TouchRecord::IsPress() const {
    return pressDuration >= GlobalSettings::pressThreshold();
}

void TouchRecord::SetOriginPosition(engine::Vector2 origin) {
    _originalPos = origin;
    if (!initialized) Initialize();
}

void TouchRecord::Initialize() {
    originalReadOnly = _originalPos;
    initialized = true;
}

void TouchRecord::Update(engine::Vector2 newPosition) {
    currentScreenPosition = newPosition;
    const float d = engine::Vector2::Distance(_originalPos, newPosition);
    // Never shrinks, so a finger that returns still counts as dragged.
    if (d > maxMovementFromOrigin) maxMovementFromOrigin = d;
    pressDuration += engine::Time::deltaTime();
    ClampOrigin();
}

void TouchRecord::ClampOrigin() {
    if (GlobalSettings::controllerAnchorType() != ControllerAnchorType::CLAMP_ORIGIN) return;
    const engine::Vector2 v = GetDirection();
    const float clamp = GlobalSettings::maxAnchorClamp();
    // With a clamp of 60, anchor (0, 0) and finger (100, 0), the anchor moves to (40, 0); the
    // recorded distance stays 100.
    if (v.magnitude() > clamp) _originalPos = currentScreenPosition - v.normalized() * clamp;
}

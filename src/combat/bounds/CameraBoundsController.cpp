/*
 * Moves the camera rig in LateUpdate: the goal is taken from the target, clamped so the view stays
 * in the active camera area, then approached by interpolation. Start puts the rig straight on the
 * goal, so play does not open with a glide. The goal is kept in targetCamPos between frames, which
 * is what holds the camera when there is no target.
 */
#include "combat/bounds/CameraBoundsController.h"

#include "combat/bounds/AreaBounds.h"
#include "combat/bounds/CameraAreaBounds.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

engine::NewestInstance<CameraBoundsController> CameraBoundsController::instance;

void CameraBoundsController::Awake() {
    instance.Claim(this);
    if (!cam) cam = GetComponentInChildren<engine::Camera>(true);
    // Seeds the goal with the rig's own position, so a rig without a target stays where it was
    // placed.
    targetCamPos = transform()->position();
}

void CameraBoundsController::Start() {
    InitializeCamera();
}

void CameraBoundsController::SetNewTarget(engine::Transform* newTarget) {
    targetTransform = newTarget;
}

engine::Vector2 CameraBoundsController::GetSize() const {
    if (!cam) return {};
    const float h = 2.0f * cam->orthographicSize;
    const float screenW = static_cast<float>(engine::Camera::screenWidth());
    const float screenH = static_cast<float>(engine::Camera::screenHeight());
    // An orthographic size of 5 on a 1920 x 1080 screen gives about 17.8 x 10; a screen height of
    // 0 gives width 0 instead of a division by zero.
    return {screenH > 0.0f ? h * screenW / screenH : 0.0f, h};
}

void CameraBoundsController::ComputeGoal() {
    const float z = transform()->position().z;
    if (targetTransform) {
        const engine::Vector3 t = targetTransform->position();
        targetCamPos = {t.x, t.y, z};
    }
    if (CameraAreaBounds* area = CameraAreaBounds::GetActiveAreaBounds(); area && area->bounds) {
        // The clamp acts on the camera's centre, so each side is inset by half the view: an area
        // from x 0 to 40 with a view 18 wide leaves 9 to 31.
        const engine::Vector2 size = GetSize();
        const engine::Bounds box = area->bounds->bounds();
        const engine::Vector3 mn = box.min(), mx = box.max();
        // A camera area narrower than the view keeps the view's left (bottom) edge on the area's.
        targetCamPos.x =
            AreaBounds::ClampStepwise(targetCamPos.x, mn.x + size.x * 0.5f, mx.x - size.x * 0.5f);
        targetCamPos.y =
            AreaBounds::ClampStepwise(targetCamPos.y, mn.y + size.y * 0.5f, mx.y - size.y * 0.5f);
    }
    targetCamPos.z = z;
}

void CameraBoundsController::InitializeCamera() {
    ComputeGoal();
    transform()->SetPosition(targetCamPos);
}

void CameraBoundsController::LateUpdate() {
    ComputeGoal();
    // Fixed-size steps so the camera keeps easing while the game is paused or slowed.
    const float t = engine::Time::fixedDeltaTime() * 10.0f * lerpSpeed;
    // With a fixed step of 0.02 s and lerpSpeed 0.5, t is 0.1, so a frame closes a tenth of the
    // remaining gap.
    engine::Vector3 p = engine::Vector3::Lerp(transform()->position(), targetCamPos, t);
    // Applied after the easing, so a fast target drags the camera along: with the goal at 10 and a
    // limit of 1, an eased x of 7 becomes 9.
    p.x = AreaBounds::ClampStepwise(p.x, targetCamPos.x - maxDistanceFromTarget.x,
                                    targetCamPos.x + maxDistanceFromTarget.x);
    p.y = AreaBounds::ClampStepwise(p.y, targetCamPos.y - maxDistanceFromTarget.y,
                                    targetCamPos.y + maxDistanceFromTarget.y);
    transform()->SetPosition(p);
}

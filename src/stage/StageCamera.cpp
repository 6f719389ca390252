/*
 * Answers where things lie relative to the stage camera, through static calls that go by way of
 * the claimed instance and its camera. The queries that need the camera return an empty or zero
 * result when either is missing, so they can be asked before Awake or outside a stage.
 */
#include "stage/StageCamera.h"

#include "engine/render/Camera.h"

engine::FirstInstance<StageCamera> StageCamera::instance;

void StageCamera::Awake() {
    if (!_camera) _camera = GetComponent<engine::Camera>();
    instance.Claim(this, engine::LaterCopy::Ignored);
}

engine::Bounds StageCamera::GetBounds() {
    if (!instance || !instance->_camera) return {};
    const engine::Camera* c = instance->_camera.get();
    const float screenW = static_cast<float>(engine::Camera::screenWidth());
    const float screenH = static_cast<float>(engine::Camera::screenHeight());
    // Orthographic size is half the visible height: size 5 on a 1920 x 1080 screen gives a height
    // of 10 and a width of about 17.8. A screen height of zero yields width 0 instead of a
    // division by zero.
    const float h = 2.0f * c->orthographicSize;
    return engine::Bounds(c->transform()->position(),
                          {screenH > 0.0f ? screenW / screenH * h : 0.0f, h, 1000.0f});
}

float StageCamera::GetDistance(engine::Vector2 worldPos) {
    if (!instance || !instance->_camera) return 0.0f;
    return engine::Vector2::Distance(instance->_camera->transform()->position().xy(), worldPos);
}

engine::Vector2 StageCamera::GetViewPortPoint(engine::Vector3 worldPosition, bool clampToViewPort) {
    if (!instance || !instance->_camera) return {};
    engine::Vector2 v = instance->_camera->WorldToViewportPoint(worldPosition).xy();
    if (clampToViewPort) v = Clamp(v, {0.0f, 0.0f}, {1.0f, 1.0f});
    return v;
}

engine::Vector2 StageCamera::Clamp(engine::Vector2 orig, engine::Vector2 min, engine::Vector2 max) {
    return {orig.x < min.x ? min.x : (orig.x > max.x ? max.x : orig.x),
            orig.y < min.y ? min.y : (orig.y > max.y ? max.y : orig.y)};
}

engine::Vector2 StageCamera::ViewportPointToCanvasPosition(engine::Vector2 viewportPoint,
                                                           engine::Vector2 canvasSize) {
    return engine::Vector2::Scale(viewportPoint, canvasSize);
}

#include "stage/StageCamera.h"

engine::Ref<StageCamera> StageCamera::instance;

engine::Bounds StageCamera::GetBounds() { return {}; }
float StageCamera::GetDistance(engine::Vector2) { return 0.0f; }
engine::Vector2 StageCamera::GetViewPortPoint(engine::Vector3, bool) { return {}; }
engine::Vector2 StageCamera::Clamp(engine::Vector2 orig, engine::Vector2, engine::Vector2) { return orig; }
engine::Vector2 StageCamera::ViewportPointToCanvasPosition(engine::Vector2 viewportPoint, engine::Vector2 canvasSize) {
    return engine::Vector2::Scale(viewportPoint, canvasSize);
}
void StageCamera::Awake() {}

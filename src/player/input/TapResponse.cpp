#include "player/input/TapResponse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/util/Random.h"
#include "player/input/TouchRecord.h"

namespace {

// Marks draw from a source of their own: a seeded fight plays the same with them or without.
float MarkRange(float lo, float hi) {
    static engine::XorShiftRandomSource source(0x7a9u);
    return lo + (hi - lo) * source.NextFloat01();
}

}  // namespace

engine::Camera* MarkCamera() {
    // The battle's camera is the main one, or else the first one drawing.
    if (engine::Camera* main = engine::Camera::main()) return main;
    const std::vector<engine::Camera*>& all = engine::Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

bool ScreenToMarkWorld(engine::Vector2 screen, engine::Vector3& world) {
    const engine::Camera* camera = MarkCamera();
    if (!camera) return false;
    world = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 1.0f));
    return true;
}

void TapResponse::SetRotation(float zRotation) {
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, zRotation));
}

void TapResponse::Show(const TouchRecord& record) {
    engine::Vector3 p;
    if (!ScreenToMarkWorld(record.originPosition(), p)) return;
    SetRotation(MarkRange(minRotation, maxRotation));
    const float x = MarkRange(minRandom.x, maxRandom.x);
    const float y = MarkRange(minRandom.y, maxRandom.y);
    transform()->SetPosition(p + engine::Vector3(x, y, 0.0f));
    gameObject()->SetActive(true);
}

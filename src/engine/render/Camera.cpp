/*
 * Converts points between world, viewport and screen space, and holds the enabled cameras and the
 * screen size in one shared state. Viewport space is the hub: screen conversions scale to or from
 * it by the pixel size, and world conversions go through viewSize and the transform.
 * World-to-viewport uses a cached pose, while the reverse reads the transform directly.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct CameraState {
    std::vector<Camera*> enabled;
    int width = 1080;
    int height = 1920;
};

CameraState& State() {
    static CameraState s;
    return s;
}

}  // namespace

void Camera::OnEnable() {
    auto& list = State().enabled;
    // The search keeps a repeated enable from listing a camera twice or changing its place, which
    // main() depends on.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    std::erase(State().enabled, this);
}

void Camera::SetScreenSize(int width, int height) {
    // At least one pixel each way, so aspect() and ScreenToViewportPoint never divide by zero.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}
int Camera::screenWidth() {
    return State().width;
}
int Camera::screenHeight() {
    return State().height;
}

int Camera::pixelWidth() const {
    return State().width;
}
int Camera::pixelHeight() const {
    return State().height;
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    return static_cast<float>(State().width) / static_cast<float>(State().height);
}

void Camera::SetAspect(float a) {
    aspect_ = a > 0 ? a : 0;
}
void Camera::ResetAspect() {
    aspect_ = 0;
}

Vector2 Camera::viewSize() const {
    // With size 5 on a 1080 x 1920 screen, h is 10, the aspect 0.5625 and the width 5.625.
    float h = 2.0f * orthographicSize;
    return {h * aspect(), h};
}

const Camera::KeptPose& Camera::Pose() const {
    const Transform* t = transform();
    // Reread only when the transform differs or something in its chain changed since the recorded
    // version.
    if (pose_.of != t || !t->ChainUnchangedSince(pose_.at))
        pose_ = {t, Transform::globalVersion(), t->position(), Quaternion::Inverse(t->rotation())};
    return pose_;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const KeptPose& pose = Pose();
    Vector3 local = pose.inverseRotation * (world - pose.position);
    Vector2 size = viewSize();
    // The view's centre is 0.5. At width 5.625, a local x of 2.8125 gives 1, the right edge; a
    // zero size gives 0.5 to avoid the division.
    float vx = size.x != 0 ? local.x / size.x + 0.5f : 0.5f;
    float vy = size.y != 0 ? local.y / size.y + 0.5f : 0.5f;
    return {vx, vy, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Transform* t = transform();
    Vector2 size = viewSize();
    Vector3 local{(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, viewport.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Rect Camera::viewRect() const {
    Bounds b = viewBounds();
    return Rect::MinMaxRect(b.min().x, b.min().y, b.max().x, b.max().y);
}

Bounds Camera::viewBounds() const {
    // For a camera turned only about z, depth does not shift x or y, so four corners split between
    // the clip planes cover all three axes.
    Vector3 c0 = ViewportToWorldPoint({0, 0, nearClipPlane});
    Bounds b(c0, Vector3::zero());
    b.Encapsulate(ViewportToWorldPoint({1, 0, nearClipPlane}));
    b.Encapsulate(ViewportToWorldPoint({0, 1, farClipPlane}));
    b.Encapsulate(ViewportToWorldPoint({1, 1, farClipPlane}));
    return b;
}

Camera* Camera::main() {
    for (Camera* c : State().enabled)
        if (c->gameObject() && c->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    // This is the live list: enabling or disabling a camera while iterating over it can invalidate
    // the iterators.
    return State().enabled;
}

}  // namespace engine

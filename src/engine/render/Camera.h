#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/Math.h"

namespace engine {

// An orthographic camera looking down +z from its transform's position. The view is
// 2 x orthographicSize world units high and aspect times that wide; its rotation about z turns
// the view. Screen points are pixels from the bottom-left of the screen (its size comes from
// SetScreenSize, 1080 x 1920 by default); viewport points run 0..1 across the view; the z of a
// viewport or screen point is the depth in front of the camera.
class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    float depth = 0;  // cameras draw in increasing depth
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = true;  // the only kind the engine draws

    // Width over height: the screen's unless set (ResetAspect goes back to the screen's).
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    // What the camera sees in the world: its width and height (2 x size x aspect, 2 x size), and the
    // box around that centred on the camera (z spans the clip planes). A turned camera gives the
    // box around the turned view.
    Vector2 viewSize() const;
    Rect viewRect() const;
    Bounds viewBounds() const;

    // The first enabled camera tagged "MainCamera" on an active object (in the order they were
    // enabled), or null.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The transform's world position and inverse rotation as last read, for the points asked
    // of it many times a frame; `at` is the global transform version they were read at.
    struct KeptPose {
        const Transform* of = nullptr;
        std::uint64_t at = 0;
        Vector3 position;
        Quaternion inverseRotation;
    };
    const KeptPose& Pose() const;

    float aspect_ = 0;  // 0: the screen's
    mutable KeptPose pose_;
};

}  // namespace engine

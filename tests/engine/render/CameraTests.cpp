#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/render/Camera.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Camera::SetScreenSize(1080, 1920);
    }
    static Camera* MakeCamera(const char* name, const char* tag, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        return go->AddComponent<Camera>();
    }
};

// Worked example: a 1080 x 1920 screen gives aspect 0.5625; size 5 shows 10 units high and 5.625
// wide. From (2, 3, -10) the view spans x -0.8125..4.8125 and y -2..8; the top-right corner
// (4.8125, 8) is viewport (1, 1) and screen (1080, 1920), both 10 units in front.
TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    Camera* cam = MakeCamera("Main Camera", "MainCamera", {2, 3, -10});
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
    EXPECT_EQ(cam->WorldToViewportPoint({4.8125f, 8, 0}), Vector3(1, 1, 10));
    EXPECT_EQ(cam->WorldToScreenPoint({4.8125f, 8, 0}), Vector3(1080, 1920, 10));
    EXPECT_EQ(cam->WorldToScreenPoint({2, 3, 0}), Vector3(540, 960, 10));
    EXPECT_EQ(cam->ScreenToWorldPoint({0, 0, 10}), Vector3(-0.8125f, -2, 0));
    EXPECT_EQ(cam->ViewportToWorldPoint(cam->WorldToViewportPoint({1.25f, -0.5f, 3})),
              Vector3(1.25f, -0.5f, 3));
    Rect view = cam->viewRect();
    EXPECT_FLOAT_EQ(view.xMin(), -0.8125f);
    EXPECT_FLOAT_EQ(view.yMax(), 8.0f);
    EXPECT_EQ(cam->viewSize(), Vector2(5.625f, 10));

    // Turned 90 degrees, what lies above the camera is at the right edge of the view.
    cam->transform()->SetRotation(Quaternion::ZRotation(90));
    EXPECT_EQ(cam->WorldToViewportPoint({2, 3 + 2.8125f, 0}), Vector3(1, 0.5f, 10));
    // A zoom (the game's flair sets the size) changes the view at once.
    cam->transform()->SetRotation(Quaternion::identity());
    cam->orthographicSize = 4.5f;
    EXPECT_FLOAT_EQ(cam->viewSize().y, 9.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* other = MakeCamera("UI Camera", "Untagged", {});
    Camera* a = MakeCamera("A", "MainCamera", {});
    Camera* b = MakeCamera("B", "MainCamera", {});
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->SetEnabled(true);  // enabled again, now after b
    EXPECT_EQ(Camera::main(), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], other);
}

}  // namespace

// The kept pose follows every change that moves or turns the view: after each, the camera's
// points equal those of a camera made afresh at its world pose with its settings.
TEST_F(CameraTest, KeptPoseFollowsEveryChangeOfTheView) {
    Camera* cam = MakeCamera("Main Camera", "MainCamera", {2, 3, -10});
    GameObject* rig = GameObject::Create("Rig");
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({-4, 1, 0});
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"moved",
         [&] {
             cam->transform()->SetPosition({1, -2, -10});
         }},
        {"turned", [&] { cam->transform()->SetRotation(Quaternion::ZRotation(30)); }},
        {"put under a rig", [&] { cam->transform()->SetParent(rig->transform(), false); }},
        {"rig moved",
         [&] {
             rig->transform()->SetLocalPosition({3, 5, 0});
         }},
        {"rig turned",
         [&] {
             rig->transform()->SetLocalEulerAngles({0, 0, -90});
         }},
        {"rig scaled",
         [&] {
             rig->transform()->SetLocalScale({2, 2, 1});
         }},
        {"moved to another parent", [&] { cam->transform()->SetParent(other->transform(), true); }},
        {"that parent moved",
         [&] {
             other->transform()->Translate({0.5f, 0.25f, 0});
         }},
        {"zoomed", [&] { cam->orthographicSize = 3.0f; }},
        {"aspect set", [&] { cam->SetAspect(1.5f); }},
        {"back at the root", [&] { cam->transform()->SetParent(nullptr, true); }},
    };
    const Vector3 points[] = {{0, 0, 0}, {4.5f, -1.25f, 2}, {-3, 7, -5}};
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        for (Vector3 p : points) cam->WorldToViewportPoint(p);  // kept from before the change
        change();
        GameObject* freshObject = GameObject::Create("Fresh");
        freshObject->transform()->SetPosition(cam->transform()->position());
        freshObject->transform()->SetRotation(cam->transform()->rotation());
        Camera* fresh = freshObject->AddComponent<Camera>();
        fresh->orthographicSize = cam->orthographicSize;
        fresh->SetAspect(cam->aspect());
        for (Vector3 p : points) {
            EXPECT_EQ(cam->WorldToViewportPoint(p), fresh->WorldToViewportPoint(p));
            EXPECT_EQ(cam->WorldToScreenPoint(p), fresh->WorldToScreenPoint(p));
        }
        Object::DestroyImmediate(freshObject);
    }
}

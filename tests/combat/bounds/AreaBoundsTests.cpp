/*
 * Checks how a fighter's position is held inside the active arena and how the camera rig stays
 * inside its own area. The arena clamps are static calls that use whichever AreaBounds is
 * currently active, so which areas exist and are switched on is shared state that the tests set up
 * and remove with care. The camera tests drive a rig toward a target by stepping the engine and
 * compare its position with hand-worked values for snapping, easing and the maximum distance.
 */
#include <gtest/gtest.h>

#include "combat/bounds/AreaBounds.h"
#include "combat/bounds/CameraAreaBounds.h"
#include "combat/bounds/CameraBoundsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class AreaBoundsTest : public EngineFixture {
protected:
    AreaBounds* MakeArea(Vector2 center, Vector2 size, bool active = true) {
        GameObject* go = GameObject::Create("Area");
        go->transform()->SetPosition(center);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        auto* area = go->AddComponent<AreaBounds>();
        go->SetActive(active);
        return area;
    }
    BoxCollider2D* MakeFighterBox(Vector2 size, Vector2 offset = {}) {
        GameObject* go = GameObject::Create("Fighter");
        // The box sits far from the areas on purpose: the clamps must work from the point passed
        // in, not from where the collider is now.
        go->transform()->SetPosition({100, 100});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetOffset(offset);
        return box;
    }
};

// The allowed range on an axis is the area shrunk by half the box at both ends and shifted against
// the box's offset. A 10-wide area and a 1-wide box give -4.5 to 4.5.
struct ClampCase {
    const char* name;
    Vector2 areaSize;  // centred on the origin
    Vector2 boxSize, boxOffset;
    bool clampX;
    Vector2 in, out;
};

TEST_F(AreaBoundsTest, ClampKeepsTheFighterBoxInsideTheArea) {
    // With the y offset of 0.5, the top is 2 - 0.5 - 0.5 = 1 and the floor is -2 + 0.5 - 0.5 = -2.
    // In the narrow cases the x range comes out inverted, from -0.5 + 1 = 0.5 to 0.5 - 1 = -0.5,
    // and 0.5 is the expected answer whatever the input.
    const ClampCase cases[] = {
        {"inside", {10, 4}, {1, 1}, {}, true, {1, 0.5f}, {1, 0.5f}},
        {"right edge", {10, 4}, {1, 1}, {}, true, {7, 0}, {4.5f, 0}},
        {"left edge", {10, 4}, {1, 1}, {}, true, {-7, 0}, {-4.5f, 0}},
        {"x left alone", {10, 4}, {1, 1}, {}, false, {7, 5}, {7, 1.5f}},
        {"offset shifts y down", {10, 4}, {1, 1}, {0, 0.5f}, true, {0, 5}, {0, 1.0f}},
        {"offset shifts y floor", {10, 4}, {1, 1}, {0, 0.5f}, true, {0, -5}, {0, -2.0f}},
        // Narrower (and lower) than the box: both axes give the lower edge of the range.
        {"narrow arena, far right", {1, 0.5f}, {2, 1}, {}, true, {3, 3}, {0.5f, 0.25f}},
        {"narrow arena, far left", {1, 0.5f}, {2, 1}, {}, true, {-3, -3}, {0.5f, 0.25f}},
        {"narrow arena, inside", {1, 0.5f}, {2, 1}, {}, true, {0, 0}, {0.5f, 0.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AreaBounds* area = MakeArea({0, 0}, c.areaSize);
        BoxCollider2D* box = MakeFighterBox(c.boxSize, c.boxOffset);
        Vector2 got = AreaBounds::ClampToBounds(c.in, box, c.clampX);
        EXPECT_FLOAT_EQ(got.x, c.out.x);
        EXPECT_FLOAT_EQ(got.y, c.out.y);
        // Clamping the result again must not move it (no jumping between edges).
        Vector2 again = AreaBounds::ClampToBounds(got, box, c.clampX);
        EXPECT_FLOAT_EQ(again.x, got.x);
        EXPECT_FLOAT_EQ(again.y, got.y);
        // Removed at once, so the next case's clamp cannot pick up this area.
        Object::DestroyImmediate(area->gameObject());
        Object::DestroyImmediate(box->gameObject());
    }
}

TEST_F(AreaBoundsTest, NoAreaOrNoColliderLeavesThePointAlone) {
    BoxCollider2D* box = MakeFighterBox({1, 1});
    EXPECT_EQ(AreaBounds::GetActiveAreaBounds(), nullptr);
    EXPECT_EQ(AreaBounds::ClampToBounds({70, 80}, box, true), Vector2(70, 80));
    EXPECT_EQ(AreaBounds::ClampToBoundsDirection({0, 0}, {70, 80}, box, true), Vector2(70, 80));
    // Now an area exists, so the missing collider alone must leave the point unchanged.
    MakeArea({0, 0}, {2, 2});
    EXPECT_EQ(AreaBounds::ClampToBounds({70, 80}, nullptr, true), Vector2(70, 80));
}

TEST_F(AreaBoundsTest, ClampAlongTheLineOfTravel) {
    MakeArea({0, 0}, {8, 20});
    // A box of no size makes the range the area itself: x within 4 and y within 10 of the origin.
    BoxCollider2D* box = MakeFighterBox({0, 0});
    // The line rises 0.5 per unit of x, so it meets the right edge x = 4 at y = 2. A plain clamp
    // would give (4, 5) and leave the line.
    Vector2 p = AreaBounds::ClampToBoundsDirection({0, 0}, {10, 5}, box, true);
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    // Leaving through the top: the y crossing is the nearer one.
    p = AreaBounds::ClampToBoundsDirection({0, 0}, {2, 40}, box, true);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    // Straight up has no slope: the clamped point, never NaN.
    p = AreaBounds::ClampToBoundsDirection({1, 0}, {1, 30}, box, true);
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    // Flat: the x crossing.
    p = AreaBounds::ClampToBoundsDirection({0, 3}, {-9, 3}, box, true);
    EXPECT_FLOAT_EQ(p.x, -4.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
}

TEST_F(AreaBoundsTest, TheAreaSwitchedOnLastIsActiveAndAGoneOneIsReplaced) {
    BoxCollider2D* box = MakeFighterBox({0, 0});
    AreaBounds* first = MakeArea({0, 0}, {4, 4});
    AreaBounds* second = MakeArea({100, 0}, {4, 4}, false);
    // The second area was made later but is switched off, so it does not take over.
    EXPECT_EQ(AreaBounds::GetActiveAreaBounds(), first);
    second->gameObject()->SetActive(true);
    EXPECT_EQ(AreaBounds::GetActiveAreaBounds(), second);
    // The second area spans x from 98 to 102, so a point at 0 lands on its left edge. This shows
    // that the clamp really uses the new area.
    EXPECT_FLOAT_EQ(AreaBounds::ClampToBounds({0, 0}, box, true).x, 98.0f);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(AreaBounds::GetActiveAreaBounds(), first);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(AreaBounds::GetActiveAreaBounds(), nullptr);
}

class CameraRigTest : public EngineFixture {
protected:
    CameraBoundsController* MakeRig(float orthographicSize) {
        GameObject* go = GameObject::Create("Rig");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = orthographicSize;
        auto* rig = go->AddComponent<CameraBoundsController>();
        rig->cam = cam;
        // A leash this long stays out of the way; the test about the leash sets a short one.
        rig->maxDistanceFromTarget = {100, 100};
        return rig;
    }
    void MakeCameraArea(Vector2 center, Vector2 size) {
        GameObject* go = GameObject::Create("CameraArea");
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        go->AddComponent<CameraAreaBounds>();
    }
};

TEST_F(CameraRigTest, ViewStaysInsideTheCameraAreaAndANarrowAreaPinsTheLeftEdge) {
    Camera::SetScreenSize(1080, 1920);
    MakeCameraArea({0, 0}, {4, 40});  // narrower than the 5.625-wide view
    CameraBoundsController* rig = MakeRig(5.0f);
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({30, 50});
    rig->SetNewTarget(target->transform());
    // Places the rig on its goal at once, so the position can be checked without stepping or
    // easing.
    rig->InitializeCamera();
    const float w = rig->GetSize().x;
    EXPECT_FLOAT_EQ(w, 10.0f * 1080.0f / 1920.0f);
    // The view's left edge sits on the area's left edge at -2, which puts the centre at -2 +
    // 2.8125 = 0.8125. Vertically the area is tall enough, so the centre stops half a view, 5
    // units, below the top at 20.
    EXPECT_FLOAT_EQ(rig->transform()->position().x, -2.0f + w * 0.5f);
    EXPECT_FLOAT_EQ(rig->transform()->position().y, 20.0f - 5.0f);
    EXPECT_FLOAT_EQ(rig->transform()->position().z, -10.0f);
}

TEST_F(CameraRigTest, EasesOnFixedStepsEvenWhilePausedAndHoldsWithoutTarget) {
    CameraBoundsController* rig = MakeRig(5.0f);
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({10, 0});
    Step();  // the rig's own start snaps to its (empty) goal
    rig->SetNewTarget(target->transform());
    // With time scale 0 the rig must still move, because its step does not depend on scaled time.
    Time::SetTimeScale(0.0f);
    Step();
    // t = 0.02 x 10 x 0.5 = 0.1 of the way per frame.
    EXPECT_NEAR(rig->transform()->position().x, 1.0f, 1e-5f);
    Step();
    // A tenth of the remaining 9 units is added to 1.
    EXPECT_NEAR(rig->transform()->position().x, 1.9f, 1e-5f);
    rig->SetNewTarget(nullptr);
    // Moved far to the left so that a rig still following it would be pulled back and fail the
    // check below.
    target->transform()->SetPosition({-50, 0});
    // After 32 eased frames in all, about 10 x 0.9^32 = 0.34 is left of the way to 10.
    Step(30);
    EXPECT_GT(rig->transform()->position().x, 9.0f);  // still heading for the last goal
}

TEST_F(CameraRigTest, NeverTrailsTheGoalByMoreThanTheLeash) {
    CameraBoundsController* rig = MakeRig(5.0f);
    rig->maxDistanceFromTarget = {2, 1};
    GameObject* target = GameObject::Create("Target");
    rig->SetNewTarget(target->transform());
    Step();
    // Easing alone would reach only 1 on x and -1 on y in one frame. The leash works per axis,
    // leaving at most 2 and 1 units: 10 - 2 = 8 and -10 + 1 = -9.
    target->transform()->SetPosition({10, -10});
    Step();
    EXPECT_FLOAT_EQ(rig->transform()->position().x, 8.0f);
    EXPECT_FLOAT_EQ(rig->transform()->position().y, -9.0f);
}

}  // namespace

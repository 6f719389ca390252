// Touch marks: where a tap mark lands, and the flick arrow's length, shaft and angle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "player/input/GestureResponseController.h"
#include "player/input/SwipeResponse.h"
#include "player/input/TapResponse.h"
#include "player/input/TouchRecord.h"
#include "support/engine/EngineFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Builds a camera, a spawner and two bare templates. Tests give positions in world units, which
// the helpers turn into the screen points a touch record holds, and then compare the marks in
// world units again.
class TouchMarkTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Camera::SetScreenSize(1080, 1920);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = go->AddComponent<engine::Camera>();
        spawner = GameObject::Create("Gestures")->AddComponent<GestureResponseController>();

        GameObject* tap = GameObject::Create("Tap Mark");
        // Templates stay inactive so that they are not marks themselves; the copies made from them
        // are switched on.
        tap->SetActive(false);
        spawner->tapGestureResponse = tap->AddComponent<TapResponse>();
        GameObject* arrow = GameObject::Create("Arrow");
        arrow->SetActive(false);
        auto* swipe = arrow->AddComponent<SwipeResponse>();
        GameObject* body = GameObject::Create("Shaft");
        body->transform()->SetParent(arrow->transform(), false);
        swipe->body = body->AddComponent<engine::SpriteRenderer>();
        swipe->body->SetSprite("white_square");
        // Sliced, so the shaft is lengthened through its size while its thickness of 0.2 stays as
        // it is.
        swipe->body->drawMode = engine::SpriteDrawMode::Sliced;
        swipe->body->SetSize({1.0f, 0.2f});
        GameObject* head = GameObject::Create("Head");
        head->transform()->SetParent(arrow->transform(), false);
        swipe->head = head->transform();
        spawner->swipeGestureResponse = swipe;
        Step();
    }
    // Projects from the z = 0 plane, where the marks are expected to land.
    Vector2 Screen(Vector2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0.0f}).xy(); }
    // The newest mark of that kind under the spawner.
    template <class T>
    T* Newest() const {
        // New marks are added as the spawner's last child, so the last one is the newest. The
        // result is null if there are no children or if the newest is of another kind, so callers
        // assert it first.
        engine::Transform* t = spawner->transform();
        return t->childCount() ? t->GetChild(t->childCount() - 1)->gameObject()->GetComponent<T>() : nullptr;
    }
    TouchRecord Flick(Vector2 fromWorld, Vector2 toWorld) const {
        TouchRecord r;
        r.id = 0;
        r.SetOriginPosition(Screen(fromWorld));
        r.currentScreenPosition = Screen(toWorld);
        return r;
    }

    engine::Camera* camera = nullptr;
    GestureResponseController* spawner = nullptr;
};

}  // namespace

TEST_F(TouchMarkTest, AFlickArrowIsNeverShorterThanItsMinimumAndTurnsToTheFlick) {
    struct Case {
        const char* what;
        Vector2 from, to;
        // Length runs from tail to tip and the shaft is 0.4 shorter, the part left to the head:
        // 3.0 gives 2.6, and the minimum of 1.0 gives 0.6. The angle is in degrees, so 0.6 radians
        // becomes about 34.4.
        float length, shaft, angle;
    };
    const Case cases[] = {
        {"0.5 apart: the minimum", {0, 0}, {0.5f, 0}, 1.0f, 0.6f, 0.0f},
        {"3 long, up and right",
         {1, 1},
         {1 + 3 * std::cos(0.6f), 1 + 3 * std::sin(0.6f)},
         3.0f,
         2.6f,
         0.6f * 57.295776f},
        {"no length: the minimum, pointing right", {2, -1}, {2, -1}, 1.0f, 0.6f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GestureResponseController::CreateSwipe(Flick(c.from, c.to));
        SwipeResponse* arrow = Newest<SwipeResponse>();
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(arrow->gameObject()->activeSelf());
        EXPECT_NEAR(arrow->body->size().x, c.shaft, 1e-3f);
        EXPECT_FLOAT_EQ(arrow->body->size().y, 0.2f);
        const Vector2 tail = arrow->transform()->position().xy();
        const Vector2 tip = arrow->head->position().xy();
        // The tail stays where the flick began, even when the arrow is stretched to its minimum,
        // so the extra length goes to the tip.
        EXPECT_NEAR(Vector2::Distance(tail, c.from), 0.0f, 1e-3f);
        EXPECT_NEAR(Vector2::Distance(tip, tail), c.length, 1e-3f);
        const float z = arrow->transform()->eulerAngles().z;
        // Compares angles around the circle: the remainder folds the difference into -180 to 180,
        // so 359.99 against 0 counts as 0.01 off and not as a full turn.
        EXPECT_NEAR(std::remainder(z - c.angle, 360.0f), 0.0f, 0.05f);
    }
}

// The ranges are left at zero, so the mark gets no offset or tilt and its place can be checked
// exactly.
TEST_F(TouchMarkTest, WithZeroRangesATapMarkSitsOnTheDraggedAnchor) {
    TouchRecord r;
    r.id = 0;
    r.SetOriginPosition(Screen({-1.0f, 0.0f}));  // where the finger came down
    r.SetOriginPosition(Screen({1.5f, 2.0f}));   // where the anchor was dragged to
    // A third point, away from both anchors, so a mark placed at the finger's current position
    // would fail the check on x.
    r.currentScreenPosition = Screen({3.0f, 2.0f});
    GestureResponseController::CreateTouchEffect(r);
    TapResponse* mark = Newest<TapResponse>();
    ASSERT_TRUE(mark);
    EXPECT_NEAR(mark->transform()->position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(mark->transform()->position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(mark->transform()->eulerAngles().z, 0.0f, 1e-3f);

    // No attack template, no camera: no mark, and nothing breaks.
    const int before = spawner->transform()->childCount();
    GestureResponseController::CreateAttackEffect(r);
    camera->gameObject()->SetActive(false);
    GestureResponseController::CreateTouchEffect(r);
    EXPECT_EQ(spawner->transform()->childCount(), before);
}

/*
 * Checks how off-screen signals choose an edge, a direction and a place, and how they give way to
 * each other. The first test calls the static placement rules on plain numbers. The others build
 * real objects through MakeSignal and, where the view matters, MakeCamera, so that world positions
 * turn into viewport ones: 0 to 1 is in view, and anything outside is pointed at. The enemy test
 * needs frames to pass, while the direct calls on signals take effect at once.
 * EffectQuality::level is shared by the whole program, so the test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyBoundsController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "stage/GoSignal.h"
#include "stage/StageCamera.h"
#include "stage/StageSignal.h"
#include "support/engine/EngineFixture.h"
#include "ui/effects/EffectQuality.h"

using engine::Vector2;
using Direction = StageSignal::Direction;

namespace {

class StageSignalTest : public EngineFixture {
protected:
    // A signal of 100 x 100 placed at `at`, `distance` from the camera, that gives way.
    template <typename T = StageSignal>
    T* MakeSignal(const char* name, Vector2 at, float distance) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        auto* rect = engine::RectTransform::From(go->transform());
        rect->SetSizeDelta({100, 100});
        // Some tests call the signal without running a frame, so the links and the distance that
        // its rules read are filled in by hand here.
        auto* arrows = go->AddComponent<DirectionalSignal>();
        arrows->_rectTransform = rect;
        auto* signal = go->AddComponent<T>();
        signal->directionalSignal = arrows;
        signal->allowOverlap = false;
        signal->_distanceFromCenter = distance;
        rect->SetAnchoredPosition(at);
        return signal;
    }

    // 1080 x 1920 at 100 pixels a unit: the view spans x -5.4..5.4 and y -9.6..9.6 around (0, 0).
    static void MakeCamera() {
        // orthographicSize is half the view's height, so 9.6 gives 19.2 units for 1920 pixels; the
        // width follows from the screen's shape, 19.2 * 1080 / 1920 = 10.8 units. The tests'
        // viewport numbers depend on both settings.
        engine::Camera::SetScreenSize(1080, 1920);
        auto* camera = engine::GameObject::Create("Stage Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        camera->transform()->SetPosition({0, 0, -10});
        camera->gameObject()->AddComponent<StageCamera>();
    }
};

}  // namespace

TEST(StageSignalRules, AnOutOfViewTargetIsPointedAtFromTheEdgeWithinBothPaddings) {
    const Vector2 screen(1080, 1920), size(100, 100), pad(20, 20);
    struct Case {
        Vector2 viewport;
        Direction direction;
        Vector2 anchored;
    };
    // The signal's centre stops 70 from the left or bottom edge (half its size, 50, plus 20) and
    // 90 from the right or top (50 plus both paddings). So x 1.3 * 1080 = 1404 is held at 1080 -
    // 90 = 990, and y -0.2 is held at 70. When both axes are out, as at (-2, 2), the sideways
    // direction wins. In view, the desired direction and the plain position stay.
    for (const Case c :
         {Case{{1.3f, 0.5f}, Direction::RIGHT, {990, 960}}, Case{{0.5f, -0.2f}, Direction::DOWN, {540, 70}},
          Case{{-2.0f, 2.0f}, Direction::LEFT, {70, 1830}}, Case{{0.5f, 0.5f}, Direction::UP, {540, 960}}}) {
        EXPECT_EQ(StageSignal::DirectionFor(c.viewport, Direction::UP), c.direction);
        const Vector2 a = StageSignal::AnchoredFor(c.viewport, screen, size, pad, pad);
        EXPECT_FLOAT_EQ(a.x, c.anchored.x);
        EXPECT_FLOAT_EQ(a.y, c.anchored.y);
    }
}

TEST_F(StageSignalTest, TheFartherOfTwoSignalsAtOneSpotGivesWay) {
    StageSignal* nearer = MakeSignal("Near", {500, 1500}, 2.0f);
    StageSignal* farther = MakeSignal("Far", {500, 1500}, 5.0f);
    // Upper half: just below the nearer one; lower half: just above; the nearer stays.
    EXPECT_EQ(farther->DetermineMovedPosition({500, 1500}, *nearer, {0.5f, 0.8f}), Vector2(500, 1400));
    // The step is one signal's height, 100, and goes towards the middle of the screen: down to
    // 1400 at viewport y 0.8, up to 1600 at 0.2. Moving outwards could push the signal off the
    // screen.
    EXPECT_EQ(farther->DetermineMovedPosition({500, 1500}, *nearer, {0.5f, 0.2f}), Vector2(500, 1600));
    EXPECT_EQ(nearer->DetermineMovedPosition({500, 1500}, *farther, {0.5f, 0.8f}), Vector2(500, 1500));
    // Apart, nothing moves.
    EXPECT_EQ(farther->DetermineMovedPosition({800, 1500}, *nearer, {0.5f, 0.8f}), Vector2(800, 1500));
}

TEST_F(StageSignalTest, TheFactoryMakesIndicatorsSetUpWithTheScreenAndNoneWithoutIt) {
    // No GoSignal exists yet, so both static calls must return null instead of failing.
    EXPECT_EQ(GoSignal::AddOffScreenIndicator(), nullptr);
    EXPECT_EQ(GoSignal::ShowExit({1, 0}, Direction::RIGHT), nullptr);
    auto* factory =
        engine::GameObject::CreateWith<engine::RectTransform>("Signals")->AddComponent<GoSignal>();
    StageSignal* indicator = MakeSignal("Indicator", {0, 0}, 0.0f);
    // The template is switched off, and the copy made from it is expected to be off too.
    indicator->gameObject()->SetActive(false);
    factory->offscreenIndicator = indicator;
    factory->exitSignal = MakeSignal("Exit", {0, 0}, 0.0f);
    StageSignal* made = GoSignal::AddOffScreenIndicator();
    ASSERT_NE(made, nullptr);
    // The caller gets a copy. Handing out the template itself would make all enemies share one
    // indicator.
    EXPECT_NE(made, indicator);
    EXPECT_EQ(made->_screenSize, Vector2(1080, 1920));
    EXPECT_FALSE(made->gameObject()->activeSelf()) << "hidden until it has a target";
    StageSignal* exit = GoSignal::ShowExit({1, 0}, Direction::RIGHT);
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->gameObject()->activeSelf());
}

TEST_F(StageSignalTest, AnEnemyOutOfViewShowsItsIndicatorAtTheEdgeAndHidesItWhenBack) {
    MakeCamera();
    auto* factory =
        engine::GameObject::CreateWith<engine::RectTransform>("Signals")->AddComponent<GoSignal>();
    auto* indicatorTemplate = MakeSignal<OffscreenIndicator>("Indicator", {0, 0}, 0.0f);
    indicatorTemplate->gameObject()->SetActive(false);
    factory->offscreenIndicator = indicatorTemplate;

    const int quality = EffectQuality::level;
    EffectQuality::level = 1;
    auto* plain = engine::GameObject::Create("Low Quality Enemy")->AddComponent<EnemyBoundsController>();
    // This frame lets the first enemy start at level 1 before the level is raised. Created
    // together, both enemies would start at the same level.
    Step();
    EffectQuality::level = 2;
    auto* bounds = engine::GameObject::Create("Enemy")->AddComponent<EnemyBoundsController>();
    // Its indicator's target (offset 0.5 up) at viewport (1.3, 0.5).
    bounds->transform()->SetPosition({-5.4f + 1.3f * 10.8f, -0.5f, 0});
    Step();
    // Restored before the first ASSERT, since a failing ASSERT leaves the test at once and would
    // carry level 2 into later tests.
    EffectQuality::level = quality;
    EXPECT_FALSE(plain->indicator) << "no indicator at quality level 1";
    // The cast also shows that the copy kept the template's derived type, which is needed to reach
    // its link back to the enemy.
    auto* shown = dynamic_cast<OffscreenIndicator*>(bounds->indicator.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, indicatorTemplate);
    EXPECT_EQ(shown->enemyBoundsController.get(), bounds);
    EXPECT_TRUE(bounds->isOffscreen);
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_EQ(shown->direction, Direction::RIGHT);
    const Vector2 at = engine::RectTransform::From(shown->transform())->anchoredPosition();
    // The same result as in the plain rule test: 1.3 * 1080 = 1404, held at 990. The height is 0.5
    // * 1920 = 960.
    EXPECT_FLOAT_EQ(at.x, 990.0f);
    EXPECT_FLOAT_EQ(at.y, 960.0f);

    // Viewport x is now (1 + 5.4) / 10.8, about 0.59, so the target is in view. The indicator is
    // only switched off, which lets the same object be shown again.
    bounds->transform()->SetPosition({1, -0.5f, 0});
    Step();
    EXPECT_FALSE(bounds->isOffscreen);
    EXPECT_FALSE(shown->gameObject()->activeSelf());

    // It leaves the battle screen with its enemy.
    const engine::Ref<OffscreenIndicator> kept = shown;
    engine::Object::Destroy(bounds->gameObject());
    Step(2);
    EXPECT_FALSE(kept);
}

TEST_F(StageSignalTest, AConditionalSignalSwapsItsGraphicsOutOfViewAndAFixedOneKeepsItsPlace) {
    MakeCamera();
    auto* conditional = MakeSignal<ConditionalStageSignal>("Conditional", {0, 0}, 0.0f);
    // Its two graphics are children of its object.
    auto graphics = [&](const char* name) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        go->transform()->SetParent(conditional->transform(), false);
        return go->AddComponent<DirectionalSignal>();
    };
    DirectionalSignal* original = graphics("In View");
    DirectionalSignal* outOfView = graphics("Out Of View");
    // Replaces the DirectionalSignal that MakeSignal put on the signal's own object. The swap
    // switches whole objects on and off, so each graphic needs an object of its own.
    conditional->directionalSignal = original;
    conditional->_outOfViewSignal = outOfView;
    conditional->Initialize({1080, 1920}, {20, 20}, {20, 20});
    EXPECT_FALSE(outOfView->gameObject()->activeSelf());
    // World x 20 is viewport (20 + 5.4) / 10.8, about 2.35, far out to the right.
    conditional->SetTargetWorldPosition({20, 0}, Direction::UP);
    EXPECT_EQ(conditional->directionalSignal.get(), outOfView);
    EXPECT_TRUE(outOfView->gameObject()->activeSelf());
    EXPECT_FALSE(original->gameObject()->activeSelf());
    conditional->SetTargetWorldPosition({0, 0}, Direction::UP);
    EXPECT_EQ(conditional->directionalSignal.get(), original);
    EXPECT_FALSE(outOfView->gameObject()->activeSelf());

    auto* fixed = MakeSignal<FixedPointSignal>("Fixed", {300, 300}, 0.0f);
    // Each direction's place is three points, all equal here; the checks read them back as the
    // rect's anchor and pivot.
    fixed->rightDirection = {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    fixed->upDirection = {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    fixed->Initialize({1080, 1920}, {20, 20}, {20, 20});
    // UP is asked for, but the target is out to the right, so the right-hand place must win.
    fixed->SetTargetWorldPosition({20, 0}, Direction::UP);
    auto* rect = engine::RectTransform::From(fixed->transform());
    EXPECT_EQ(rect->anchorMin(), Vector2(1, 0.5f));
    EXPECT_EQ(rect->pivot(), Vector2(1, 0.5f));
    // The anchors and pivot now do the placing, so the (300, 300) given at creation must be
    // cleared or it would shift the signal away from its edge.
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
    fixed->SetTargetWorldPosition({0, 0}, Direction::UP);
    EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 1)) << "in view: the desired direction's place";
}

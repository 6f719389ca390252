/*
 * Drives the flair controller frame by frame and checks what flairs do to the camera's offset and
 * size, the time scale and the overlay colour. SetFlair starts a container, whose groups run one
 * after another while the flairs within a group run together. ApplyFlair instead sets one flair's
 * values for a given time directly, which suits checks that need no frames. The time scale and the
 * pause flag are global, and a flair that ends does not undo its effect, so several tests look at
 * what is left behind. The data test at the end covers the shipped flairs and the errors for
 * broken ones.
 */
#include <gtest/gtest.h>

#include "combat/bounds/CameraBoundsController.h"
#include "combat/feedback/GameFlairController.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/feedback/OverlayController.h"
#include "engine/core/Time.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "stage/PauseButton.h"
#include "support/CombatTestKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

// Frames of 1/8 s: flair times add up exactly.
constexpr float kDt = 0.125f;

// The intensity picks a step from a table and is not a distance: 2 gives an offset of 0.3 and 3
// gives 0.5. The curve, read at elapsed time over duration, scales that offset.
GameFlairValues Shake(Direction2D direction, int intensity, float duration, AnimationCurve curve) {
    GameFlairValues f;
    f.flairType = GameFlairValues::Type::SHAKE;
    f.shakeValues.shakeDirection = direction;
    f.shakeValues.intensity = intensity;
    f.shakeValues.duration = duration;
    f.shakeValues.curve = std::move(curve);
    return f;
}

// As with shakes, the intensity is a table step: 3 takes 0.5 off the camera's size of 5 when the
// curve is at 1, and 1 takes off 0.1.
GameFlairValues Zoom(int intensity, float duration, AnimationCurve curve) {
    GameFlairValues f;
    f.flairType = GameFlairValues::Type::ZOOM;
    f.zoomValues.intensity = intensity;
    f.zoomValues.duration = duration;
    f.zoomValues.curve = std::move(curve);
    return f;
}

// There is no intensity here, because the curve's value is itself the time scale: 0 freezes the
// game and 1 is normal speed.
GameFlairValues TimeSpeed(float duration, AnimationCurve curve) {
    GameFlairValues f;
    f.flairType = GameFlairValues::Type::TIME_SPEED;
    f.timeSpeedValues.duration = duration;
    f.timeSpeedValues.curve = std::move(curve);
    return f;
}

// Each entry of groups is a set of flairs that start together; the next entry starts only after
// the longest flair of the one before has ended.
GameFlairValuesContainer Container(GameFlairValuesContainer::BlendMode mode,
                                   std::vector<CombinedFlair> groups) {
    GameFlairValuesContainer c;
    c.blendMode = mode;
    c.linkedFlairs = std::move(groups);
    return c;
}

// The camera hangs under a rig so that a shake shows up as its local position alone, apart from
// any movement of the rig. Each test starts with the camera at local zero, size 5.
class GameFlairControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* rig = GameObject::Create("Camera Rig");
        GameObject* cam = GameObject::Create("Stage Camera");
        cam->transform()->SetParent(rig->transform(), false);
        camera = cam->AddComponent<Camera>();
        GameObject* go = GameObject::Create("Game Flair");
        controller = go->AddComponent<GameFlairController>();
        controller->camera = camera;
        Step(1, kDt);  // the frame time flairs advance by
    }
    Vector3 Offset() const { return camera->transform()->localPosition(); }

    Camera* camera = nullptr;
    GameFlairController* controller = nullptr;
};

}  // namespace

TEST_F(GameFlairControllerTest, GroupsPlayInSequenceAndFinishedFlairsHoldTheirLastValues) {
    // [shake 0.25 s, zoom 0.5 s] then [time speed 0.25 s going to a standstill].
    const auto flair = Container(GameFlairValuesContainer::BlendMode::ADDITIVE,
                                 {{{Shake(Direction2D::UP, 2, 0.25f, AnimationCurve::Linear(0, 0, 1, 1)),
                                    Zoom(3, 0.5f, AnimationCurve::Linear(0, 0, 1, 1))}},
                                  {{TimeSpeed(0.25f, AnimationCurve::Constant(0, 1, 0))}}});
    GameFlairController::SetFlair(&flair, nullptr);  // t = 0 applied at once
    EXPECT_FLOAT_EQ(Offset().y, 0.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);

    Step(1, kDt);  // t = 0.125
    // Halfway through the shake, so half of 0.3. The zoom lasts twice as long and is only a
    // quarter done, which takes a quarter of 0.5 off the size.
    EXPECT_FLOAT_EQ(Offset().y, 0.15f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f - 0.25f * 0.5f);
    Step(2, kDt);  // t = 0.375: the shake is over and holds its end
    EXPECT_FLOAT_EQ(Offset().y, 0.3f);
    Step(2, kDt);  // t = 0.625: both over; the second group waits for the next frame
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.5f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    Step(1, kDt);  // second group, t = 0
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Offset().y, 0.3f);  // nothing resets what the first group left
    // Still the one routine: a container keeps a single entry in the list while it moves from
    // group to group.
    EXPECT_EQ(controller->flairRoutines.size(), 1u);

    // The frozen game does not hold the flair itself: it runs on unscaled time and ends.
    Step(4, kDt);
    EXPECT_TRUE(controller->flairRoutines.empty());
    // The end of a flair does not restore the time scale, so a container that slows the game has
    // to bring it back with its own last curve.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(GameFlairControllerTest, PausedGameHoldsEveryRunningFlair) {
    const auto zoom = Container(GameFlairValuesContainer::BlendMode::ADDITIVE,
                                {{{Zoom(3, 1.0f, AnimationCurve::Linear(0, 0, 1, 1))}}});
    const auto shake = Container(GameFlairValuesContainer::BlendMode::ADDITIVE,
                                 {{{Shake(Direction2D::UP, 3, 1.0f, AnimationCurve::Linear(0, 0, 1, 1))}}});
    GameFlairController::SetFlair(&zoom, nullptr);
    GameFlairController::SetFlair(&shake, nullptr);
    Step(2, kDt);  // t = 0.25
    // Both flairs are a quarter done with a full strength of 0.5, so each has moved its value by
    // 0.125. They run side by side because they change different things.
    ASSERT_FLOAT_EQ(camera->orthographicSize, 4.875f);
    ASSERT_FLOAT_EQ(Offset().y, 0.125f);

    PauseButton::isPaused = true;
    camera->orthographicSize = 9;  // a frame that applied anything would overwrite this
    // These six frames make 0.75 s. Had they counted, the flairs would have passed their 1 s by
    // the next unpaused frame and would read 4.5 and 0.5 below.
    Step(6, kDt);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.0f);
    EXPECT_EQ(controller->flairRoutines.size(), 2u);

    // The flag is static, so it must be cleared for the flairs to go on and must not stay set for
    // later tests.
    PauseButton::isPaused = false;
    Step(1, kDt);  // continues at t = 0.375
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f - 0.375f * 0.5f);
    EXPECT_FLOAT_EQ(Offset().y, 0.375f * 0.5f);
}

TEST_F(GameFlairControllerTest, OverrideContainerEndsRunningFlairsAndResetsCameraAndTime) {
    const auto running = Container(GameFlairValuesContainer::BlendMode::ADDITIVE,
                                   {{{Zoom(3, 1.0f, AnimationCurve::Linear(0, 0, 1, 1)),
                                      Shake(Direction2D::RIGHT, 3, 1.0f, AnimationCurve::Linear(0, 0, 1, 1)),
                                      TimeSpeed(1.0f, AnimationCurve::Linear(0, 1, 1, 0))}}});
    GameFlairController::SetFlair(&running, nullptr);
    // Started twice so that the override has more than one running routine to end.
    GameFlairController::SetFlair(&running, nullptr);
    Step(4, kDt);
    // At t = 0.5 the size is down to 4.75 and the time scale to 0.5, which makes the reset below
    // visible.
    ASSERT_LT(camera->orthographicSize, 5.0f);
    ASSERT_LT(Time::timeScale(), 1.0f);

    // An overlay flair touches neither camera nor time, so the values read after SetFlair come
    // from the reset alone.
    GameFlairValues overlay;
    overlay.flairType = GameFlairValues::Type::OVERLAY;
    const auto reset = Container(GameFlairValuesContainer::BlendMode::OVERRIDE, {{{overlay}}});
    GameFlairController::SetFlair(&reset, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(Offset().x, 0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Only the new container is left; both earlier routines have gone from the list.
    EXPECT_EQ(controller->flairRoutines.size(), 1u);

    Step(3, kDt);  // the ended flairs apply nothing more
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameFlairControllerTest, AdditiveFlairsLeaveTheListWhenTheyEnd) {
    const auto tap = Container(GameFlairValuesContainer::BlendMode::ADDITIVE,
                               {{{Shake(Direction2D::UP, 1, 0.25f, AnimationCurve::Linear(0, 1, 1, 0))}}});
    // One group with no flairs in it, so there is nothing to wait for.
    const auto nothing = Container(GameFlairValuesContainer::BlendMode::ADDITIVE, {{}});
    for (int hit = 0; hit < 50; ++hit) {
        GameFlairController::SetFlair(&tap, nullptr);
        GameFlairController::SetFlair(&nothing, nullptr);  // ends inside SetFlair
        Step(1, kDt);
    }
    // A tap lasts two frames of 1/8 s, so only the last few can overlap. If ended routines stayed,
    // the list would grow with every hit and reach 50 or more.
    EXPECT_LE(controller->flairRoutines.size(), 4u);
    // 0.625 s, well past the 0.25 s of the last tap.
    Step(5, kDt);
    EXPECT_TRUE(controller->flairRoutines.empty());
}

TEST_F(GameFlairControllerTest, ControllerDestroyedMidFlairPutsCameraAndTimeBack) {
    const auto slowMotion =
        Container(GameFlairValuesContainer::BlendMode::ADDITIVE,
                  {{{TimeSpeed(2.0f, AnimationCurve::Constant(0, 1, 0.2f)),
                     Zoom(3, 2.0f, AnimationCurve::Linear(0, 0, 1, 1)),
                     Shake(Direction2D::UP, 3, 2.0f, AnimationCurve::Constant(0, 1, 1))}}});
    // Every flair here lasts 2 s, so after two frames, at 0.25 s, all three are still changing
    // their values when the controller goes.
    GameFlairController::SetFlair(&slowMotion, nullptr);
    Step(2, kDt);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.2f);

    // Destroy is deferred, hence the frame that follows. The camera belongs to another object and
    // survives, so its values can still be read; the controller pointer must not be used after
    // that frame.
    Object::Destroy(controller->gameObject());
    Step(1, kDt);
    EXPECT_FALSE(GameFlairController::instance);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    EXPECT_FLOAT_EQ(Offset().y, 0.0f);
}

TEST_F(GameFlairControllerTest, ShakesFollowTheKlondersFacingAndFocusFindsItsTarget) {
    auto* rig = camera->transform()->parent()->gameObject()->AddComponent<CameraBoundsController>();
    // Horizontal shakes and the PLAYER focus both look up the current player in this container, so
    // it has to be filled before any flair is applied.
    PlayerCharacterContainer::InstantiatePackages({{MakeKlonderTemplate("Tavrin").package, 1}});
    Player* klonder = PlayerCharacterContainer::instance->currentPlayer.get();
    GameObject* caller = GameObject::Create("Caller");

    const GameFlairValues right = Shake(Direction2D::RIGHT, 3, 1, AnimationCurve::Constant(0, 1, 1));
    const GameFlairValues up = Shake(Direction2D::UP, 3, 1, AnimationCurve::Constant(0, 1, 1));
    // Elapsed time 0.5 of 1 s, but the curve is constant, so the full 0.5 of intensity 3 applies.
    controller->ApplyFlair(right, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(Offset().x, 0.5f);
    klonder->isFlipped = true;  // facing left: horizontal shakes turn round, vertical ones do not
    controller->ApplyFlair(right, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(Offset().x, -0.5f);
    controller->ApplyFlair(up, 0.5f, nullptr);
    EXPECT_FLOAT_EQ(Offset().y, 0.5f);

    GameFlairValues focus;
    focus.flairType = GameFlairValues::Type::CAMERA_FOCUS;
    focus.cameraFocusValues.focusType = CameraFocusType::SELF;
    // SELF follows the transform handed in as the caller. PLAYER, below, gets the same caller and
    // must ignore it in favour of the current player.
    controller->ApplyFlair(focus, 0, caller->transform());
    EXPECT_EQ(rig->targetTransform.get(), caller->transform());
    focus.cameraFocusValues.focusType = CameraFocusType::PLAYER;
    focus.cameraFocusValues.immediate = true;
    klonder->transform()->SetPosition({4, 2, 0});
    controller->ApplyFlair(focus, 0, caller->transform());
    EXPECT_EQ(rig->targetTransform.get(), klonder->transform());
    EXPECT_FLOAT_EQ(rig->transform()->position().x, 4.0f);  // snapped at once
}

// Each row gives a flair and the offset and size expected from it. With the curve constant at 1
// these are the bare table values. Shake intensity 0, zoom intensity 4 and a kind outside the
// handled ones leave the camera at rest.
TEST_F(GameFlairControllerTest, IntensityTablesAndUnknownKinds) {
    struct Case {
        GameFlairValues flair;
        float offsetY;
        float size;
    };
    GameFlairValues unknown;
    unknown.flairType = static_cast<GameFlairValues::Type>(7);
    const Case cases[] = {
        {Shake(Direction2D::UP, 2, 1, AnimationCurve::Constant(0, 1, 1)), 0.3f, 5.0f},
        {Shake(Direction2D::DOWN, 3, 1, AnimationCurve::Constant(0, 1, 1)), -0.5f, 5.0f},
        {Shake(Direction2D::UP, 0, 1, AnimationCurve::Constant(0, 1, 1)), 0.0f, 5.0f},
        {Zoom(3, 1, AnimationCurve::Constant(0, 1, 1)), 0.0f, 4.5f},
        {Zoom(1, 1, AnimationCurve::Constant(0, 1, 1)), 0.0f, 4.9f},
        {Zoom(4, 1, AnimationCurve::Constant(0, 1, 1)), 0.0f, 5.0f},
        {unknown, 0.0f, 5.0f},
    };
    for (const Case& c : cases) {
        // ApplyFlair leaves its values in place, so without this a zoom row would still show the
        // offset of the shake before it.
        controller->ResetCameraAndTime();
        controller->ApplyFlair(c.flair, 0.5f, nullptr);
        EXPECT_FLOAT_EQ(Offset().y, c.offsetY) << static_cast<int>(c.flair.flairType);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << static_cast<int>(c.flair.flairType);
    }
    // A duration of zero means that a group holding only such a flair has nothing to wait for.
    EXPECT_FLOAT_EQ(unknown.GetDuration(), 0.0f);
}

TEST_F(GameFlairControllerTest, OverlayFlairColoursTheLayerItNames) {
    GameObject* screen = GameObject::Create("Overlay");
    auto* overlay = screen->AddComponent<OverlayController>();
    GameObject* under = GameObject::Create("Underlay");
    overlay->underlayRenderer = under->AddComponent<SpriteRenderer>();
    // The controller reaches the layers through this reference, so it is set before the flair is
    // applied.
    controller->overlayController = overlay;

    GameFlairValues flair;
    flair.flairType = GameFlairValues::Type::OVERLAY;
    flair.overlayValues.overlayType = OverlayType::UNDERLAY;
    flair.overlayValues.duration = 1;
    // Colour goes from red to blue and alpha from 1 to 0 over the duration. At 0.25 s of 1 s, red
    // and alpha are therefore both at 0.75.
    flair.overlayValues.gradient.SetKeys({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 1}});
    controller->ApplyFlair(flair, 0.25f, nullptr);
    EXPECT_FLOAT_EQ(overlay->underlayRenderer->color.r, 0.75f);
    EXPECT_FLOAT_EQ(overlay->underlayRenderer->color.a, 0.75f);
    controller->ApplyFlair(flair, 3.0f, nullptr);  // held at the gradient's end
    EXPECT_FLOAT_EQ(overlay->underlayRenderer->color.b, 1.0f);
    EXPECT_FLOAT_EQ(overlay->underlayRenderer->color.a, 0.0f);
}

// Loads the shipped design data first, then a broken text into the same registry. The pointers
// found after the first load are not used once the second begins.
TEST(GameFlairData, ShippedFlairsLoadAndBrokenOnesAreNamed) {
    DataRegistry data;
    GameFlairValuesContainer::Register(data);
    DataErrors shipped = data.Load(DataRegistry::DesignDataDir());
    ASSERT_TRUE(shipped.Empty()) << shipped.Message();
    const GameFlairValuesContainer* hit = GameFlairValuesContainer::Find("hit", data);
    const GameFlairValuesContainer* crit = GameFlairValuesContainer::Find("crit", data);
    ASSERT_TRUE(hit && crit);
    EXPECT_EQ(hit->blendMode, GameFlairValuesContainer::BlendMode::ADDITIVE);
    EXPECT_EQ(crit->blendMode, GameFlairValuesContainer::BlendMode::OVERRIDE);
    // Checked with ASSERT because the second group is indexed right after.
    ASSERT_EQ(crit->linkedFlairs.size(), 2u);
    // The crit's slow motion ends at normal speed: nothing restores it afterwards.
    const GameFlairValues& lastSpeed = crit->linkedFlairs[1].gameFlairs[0];
    ASSERT_EQ(lastSpeed.flairType, GameFlairValues::Type::TIME_SPEED);
    EXPECT_FLOAT_EQ(lastSpeed.timeSpeedValues.curve.Evaluate(1), 1.0f);

    // The faults are an unknown blend mode, an unknown flair type, an intensity beyond the table,
    // a text overlay without text and a container without groups. Errors inside a flair are named
    // by its index in gameFlairs, counted from 0.
    DataErrors broken = data.LoadFromTexts({{"combat/flair.json", R"({ "flairs": [
        { "id": "bad", "blendMode": "SOMETIMES", "linkedFlairs": [
          { "gameFlairs": [ { "type": "WOBBLE" }, { "type": "SHAKE", "intensity": 9 },
                            { "type": "OVERLAY", "overlayType": "OVERLAY_TEXT" } ] } ] },
        { "id": "empty", "blendMode": "ADDITIVE", "linkedFlairs": [] } ] })"}});
    EXPECT_TRUE(broken.Has("combat/flair.json", "bad", "blendMode")) << broken.Message();
    EXPECT_TRUE(broken.Has("combat/flair.json", "bad", "gameFlairs[0].type")) << broken.Message();
    EXPECT_TRUE(broken.Has("combat/flair.json", "bad", "gameFlairs[1].intensity")) << broken.Message();
    EXPECT_TRUE(broken.Has("combat/flair.json", "bad", "gameFlairs[2].text")) << broken.Message();
    EXPECT_TRUE(broken.Has("combat/flair.json", "empty", "linkedFlairs")) << broken.Message();
}

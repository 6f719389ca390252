/*
 * Runs each flair as a routine that drives the camera, the time scale and the overlays frame by
 * frame. SetFlair passes a request to the current instance, AddFlair starts a FlairRoutine for it,
 * and the routine calls ApplyFlair for the effects of one group after another. flairRoutines and
 * routineSerials_ are parallel lists, so an insertion or removal must touch both at the same
 * index. Running flairs share one camera and one clock: when two set the same value in a frame,
 * the later write stands.
 */
#include "combat/feedback/GameFlairController.h"

#include <algorithm>

#include "combat/bounds/CameraBoundsController.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/feedback/OverlayController.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/KlonderInPlay.h"
#include "core/rules/VectorToDirection2D.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace {

// Curve time of a shake or zoom: held between 0 and the curve's last key.
float CurveTime(float t, float duration, const engine::AnimationCurve& curve) {
    // The elapsed share of the duration is used as curve time without scaling to the last key.
    // With duration 2 and a last key at 1, t = 0.5 reads the curve at 0.25 and t = 3 reads it at
    // 1. A curve that ends at 0.5 holds its last value from halfway on.
    const float last = curve.LastKeyTime();
    if (duration <= 0) return last;
    // std::clamp needs an upper bound no lower than the lower one, hence the max with 0.
    return std::clamp(t / duration, 0.0f, std::max(0.0f, last));
}

}  // namespace

void GameFlairController::SetFlair(const GameFlairValuesContainer* flairValuesContainer,
                                   engine::Transform* caller) {
    if (!instance || !flairValuesContainer) return;
    instance->AddFlair(flairValuesContainer, caller);
}

void GameFlairController::AddFlair(const GameFlairValuesContainer* newFlair, engine::Transform* caller) {
    if (!newFlair) return;
    // Routines stopped from outside (the object switched off) never reach their own clean-up.
    for (std::size_t i = flairRoutines.size(); i-- > 0;) {
        // Walking from the back keeps the indexes still to be visited valid after an erase.
        if (flairRoutines[i].finished()) {
            flairRoutines.erase(flairRoutines.begin() + static_cast<std::ptrdiff_t>(i));
            routineSerials_.erase(routineSerials_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (newFlair->blendMode == GameFlairValuesContainer::BlendMode::OVERRIDE) {
        // Stopped routines do not reach Forget, so both lists are emptied here, and the reset
        // undoes any shake, zoom or slow motion they left half done.
        for (const engine::RoutineHandle& h : flairRoutines) StopRoutine(h);
        flairRoutines.clear();
        routineSerials_.clear();
        ResetCameraAndTime();
    }
    // Indexes shift as other flairs end, so a routine is known by its serial instead.
    const std::uint64_t serial = nextSerial_++;
    // Listed before it starts: a flair with nothing to play ends inside StartRoutine and must
    // find its own entry to drop.
    routineSerials_.push_back(serial);
    // An empty handle holds the place, keeping both lists equally long until StartRoutine returns
    // the real one.
    flairRoutines.emplace_back();
    engine::RoutineHandle handle = StartRoutine(FlairRoutine(newFlair, caller, serial));
    // The serial is gone if the flair already ended inside StartRoutine; its handle is then
    // dropped instead of being written into another flair's slot.
    auto it = std::find(routineSerials_.begin(), routineSerials_.end(), serial);
    if (it != routineSerials_.end())
        flairRoutines[static_cast<std::size_t>(it - routineSerials_.begin())] = handle;
}

void GameFlairController::ResetCameraAndTime() {
    if (camera) {
        camera->orthographicSize = kDefaultOrthographicSize;
        camera->transform()->SetLocalPosition({0, 0, 0});
    }
    engine::Time::SetTimeScale(1.0f);
    touchedCameraOrTime_ = false;
}

void GameFlairController::ApplyFlair(const GameFlairValues& flair, float t, engine::Transform* caller) {
    switch (flair.flairType) {
        case GameFlairValues::Type::SHAKE: {
            const ShakeValues& v = flair.shakeValues;
            if (!camera) return;
            engine::Vector2 direction = VectorToDirection2D::ToVector(v.shakeDirection);
            // LEFT and RIGHT shakes are mirrored while the klonder in play is flipped; UP and DOWN
            // are not.
            if (v.isHorizontal() && ActiveKlonderFacesLeft()) direction = direction * -1.0f;
            // Intensity 2 at a curve value of 0.5 gives 0.3 * 0.5 = 0.15 units. The offset is set
            // from zero, not added to the last one, so frames do not pile up.
            const float amount = ShakeValues::IntensityValue(v.intensity) *
                                 v.curve.Evaluate(CurveTime(t, v.duration, v.curve));
            camera->transform()->SetLocalPosition({direction.x * amount, direction.y * amount, 0});
            touchedCameraOrTime_ = true;
            break;
        }
        case GameFlairValues::Type::ZOOM: {
            const ZoomValues& v = flair.zoomValues;
            if (!camera) return;
            // Measured from the default size, not the current one: intensity 3 at a curve value of
            // 1 gives 5 - 0.5 = 4.5. A smaller size magnifies the picture, and a negative curve
            // value zooms out.
            camera->orthographicSize =
                kDefaultOrthographicSize -
                v.curve.Evaluate(CurveTime(t, v.duration, v.curve)) * ZoomValues::IntensityValue(v.intensity);
            touchedCameraOrTime_ = true;
            break;
        }
        case GameFlairValues::Type::TIME_SPEED: {
            const TimeSpeedValues& v = flair.timeSpeedValues;
            // The curve value is the time scale itself, so 0.2 runs the game at a fifth of its
            // speed.
            engine::Time::SetTimeScale(v.curve.Evaluate(CurveTime(t, v.duration, v.curve)));
            touchedCameraOrTime_ = true;
            break;
        }
        case GameFlairValues::Type::CAMERA_FOCUS: {
            const CameraFocusValues& v = flair.cameraFocusValues;
            // This runs on each unpaused frame of the group, so the target is set again throughout
            // the effect, not just at its start.
            FocusCamera(v.focusType == CameraFocusType::PLAYER ? ActiveKlonderTransform() : caller,
                        v.immediate);
            break;
        }
        case GameFlairValues::Type::OVERLAY: {
            const OverlayValues& v = flair.overlayValues;
            if (!overlayController) return;
            // The gradient is read by share of the duration: t = 0.3 of 1.5 s gives 0.2. Without a
            // duration it goes straight to the end colour.
            const float x = v.duration > 0 ? std::clamp(t / v.duration, 0.0f, 1.0f) : 1.0f;
            const engine::Color color = v.gradient.Evaluate(x);
            switch (v.overlayType) {
                case OverlayType::OVERLAY:
                    overlayController->ShowOverlay(color);
                    break;
                case OverlayType::UNDERLAY:
                    overlayController->ShowUnderlay(color);
                    break;
                case OverlayType::OVERLAY_TEXT:
                    overlayController->ShowOverlayText(v.overlayText, color);
                    break;
            }
            break;
        }
    }
}

void GameFlairController::Awake() {
    instance.Claim(this);
}

void GameFlairController::OnDestroy() {
    // The flag stays set after a flair ends by itself, since only a reset clears it. If no flair
    // touched camera or clock, the time scale is left as other code set it.
    if (touchedCameraOrTime_) ResetCameraAndTime();
    flairRoutines.clear();
    routineSerials_.clear();
}

// The container is held by plain pointer across frames, so it must outlive the routine.
engine::Routine GameFlairController::FlairRoutine(const GameFlairValuesContainer* flair,
                                                  engine::Ref<engine::Transform> caller,
                                                  std::uint64_t serial) {
    for (const CombinedFlair& group : flair->linkedFlairs) {
        if (group.gameFlairs.empty()) continue;
        float t = 0;
        bool allComplete = false;
        while (!allComplete) {
            // While paused, t stands still and nothing is applied, so the effects stay as they
            // were and resume from the same point.
            if (BattleState::Paused()) {
                co_await engine::NextFrame();
                continue;
            }
            allComplete = true;
            for (const GameFlairValues& f : group.gameFlairs) {
                ApplyFlair(f, t, caller.get());
                // The group lasts as long as its longest effect, and shorter ones hold their end
                // value meanwhile. The test is strict, so a last pass past the end is applied:
                // duration 0.15 at 0.1 s per frame runs at t = 0, 0.1 and 0.2.
                if (!(t > f.GetDuration())) allComplete = false;
            }
            t += engine::Time::unscaledDeltaTime();
            co_await engine::NextFrame();
        }
    }
    // Nothing is reset here, so the last values remain. A curve that should leave no trace has to
    // end at rest: 0 for a shake or zoom, 1 for the time scale.
    Forget(serial);
}

void GameFlairController::Forget(std::uint64_t serial) {
    auto it = std::find(routineSerials_.begin(), routineSerials_.end(), serial);
    if (it == routineSerials_.end()) return;
    flairRoutines.erase(flairRoutines.begin() + (it - routineSerials_.begin()));
    routineSerials_.erase(it);
}

bool GameFlairController::ActiveKlonderFacesLeft() const {
    Character* klonder = KlonderInPlay::Get();
    return klonder && klonder->isFlipped;
}

engine::Transform* GameFlairController::ActiveKlonderTransform() const {
    Character* klonder = KlonderInPlay::Get();
    return klonder ? klonder->transform() : nullptr;
}

void GameFlairController::FocusCamera(engine::Transform* target, bool immediate) const {
    CameraBoundsController* rig = CameraBoundsController::instance.get();
    if (!rig) return;
    rig->SetNewTarget(target);
    // The new target is set first, so InitializeCamera runs with it in place.
    if (immediate) rig->InitializeCamera();
}

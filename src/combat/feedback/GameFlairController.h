#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
}
class OverlayController;
struct GameFlairValues;
struct GameFlairValuesContainer;

// Plays flairs in the stage scene on unscaled time, so slow motion does not slow the flair.
class GameFlairController : public engine::Component {
public:
    static constexpr float kDefaultOrthographicSize = 5.0f;

    // The last one created.
    static inline engine::NewestInstance<GameFlairController> instance;

    engine::Ref<engine::Camera> camera;  // the stage camera, a child of the rig that follows the target
    engine::Ref<OverlayController> overlayController;
    std::vector<engine::RoutineHandle> flairRoutines;  // running flairs; each leaves when it ends

    // Nothing without a controller or a container.
    static void SetFlair(const GameFlairValuesContainer* flairValuesContainer, engine::Transform* caller);
    void AddFlair(const GameFlairValuesContainer* newFlair, engine::Transform* caller);
    // Orthographic size 5, camera offset zero, time scale 1.
    void ResetCameraAndTime();
    // One flair at time t (seconds since its group began).
    void ApplyFlair(const GameFlairValues& flair, float t, engine::Transform* caller);

    void Awake() override;
    // A stage left mid-flair must not hand its slow motion or zoom to the next scene.
    void OnDestroy() override;

private:
    engine::Routine FlairRoutine(const GameFlairValuesContainer* flair, engine::Ref<engine::Transform> caller,
                                 std::uint64_t serial);
    // Drops an ended routine from the list.
    void Forget(std::uint64_t serial);
    bool ActiveKlonderFacesLeft() const;
    engine::Transform* ActiveKlonderTransform() const;
    void FocusCamera(engine::Transform* target, bool immediate) const;

    std::vector<std::uint64_t> routineSerials_;  // beside flairRoutines, entry for entry
    std::uint64_t nextSerial_ = 1;
    bool touchedCameraOrTime_ = false;  // a flair moved the camera or the clock since the last reset
};

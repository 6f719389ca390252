#pragma once
#include <string>

#include "core/rules/Direction2D.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"

namespace engine {
class DataReader;
}

// Settings of one flair kind. Curves default to the straight line (0, 0)-(1, 1), durations to 1 s.
struct ShakeValues {
    static constexpr float intensity1 = 0.1f;
    static constexpr float intensity2 = 0.3f;
    static constexpr float intensity3 = 0.5f;

    Direction2D shakeDirection = Direction2D::UP;
    bool facingRelevant = false;  // not read
    int intensity = 1;
    float duration = 1;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    bool isHorizontal() const {
        return shakeDirection == Direction2D::LEFT || shakeDirection == Direction2D::RIGHT;
    }
    // Intensity 1, 2, 3 give the table's values; anything else 0.
    static float IntensityValue(int intensity);
};

struct ZoomValues {
    static constexpr float intensity1 = 0.1f;
    static constexpr float intensity2 = 0.3f;
    static constexpr float intensity3 = 0.5f;

    int intensity = 1;
    float duration = 1;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    static float IntensityValue(int intensity);
};

struct TimeSpeedValues {
    float duration = 1;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

enum class CameraFocusType { SELF = 0, PLAYER = 1 };

struct CameraFocusValues {
    CameraFocusType focusType = CameraFocusType::SELF;
    bool immediate = false;
    float duration = 1;
};

enum class OverlayType { OVERLAY = 0, UNDERLAY = 1, OVERLAY_TEXT = 2 };

struct OverlayValues {
    OverlayType overlayType = OverlayType::OVERLAY;
    float duration = 1;
    engine::Gradient gradient;
    std::string overlayText;  // a localisation term
};

// One authored screen effect; only the settings record matching flairType is used.
struct GameFlairValues {
    enum class Type { SHAKE = 0, ZOOM = 1, TIME_SPEED = 2, CAMERA_FOCUS = 3, OVERLAY = 4 };

    Type flairType = Type::SHAKE;
    ShakeValues shakeValues;
    ZoomValues zoomValues;
    TimeSpeedValues timeSpeedValues;
    CameraFocusValues cameraFocusValues;
    OverlayValues overlayValues;

    // The matching record's duration; 0 for a type value outside the five.
    float GetDuration() const;

    // One flair of a container in data/combat/flair.json.
    static GameFlairValues Parse(const engine::DataReader& r);
};

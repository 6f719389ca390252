/*
 * Reads one screen effect from the design data and reports its strength and length. Parse fills
 * the settings record that matches the type and leaves the others at their defaults; GetDuration
 * switches on the same type, so it reads the record Parse filled. A new effect kind needs a case
 * in both, and its name in the list at its enum position.
 */
#include "combat/feedback/GameFlairValues.h"

#include <string_view>
#include <vector>

#include "engine/data/DataReader.h"

namespace {

// Intensity is a step, not a factor: 1 to 3 pick a strength, and 0, which Parse accepts, mutes the
// effect.
float IntensityOf(int intensity, float intensity1, float intensity2, float intensity3) {
    switch (intensity) {
        case 1:
            return intensity1;
        case 2:
            return intensity2;
        case 3:
            return intensity3;
        default:
            return 0.0f;
    }
}

}  // namespace

float ShakeValues::IntensityValue(int intensity) {
    return IntensityOf(intensity, intensity1, intensity2, intensity3);
}

// Zoom reads its own constants, which equal those of the shake but can be changed apart from them.
float ZoomValues::IntensityValue(int intensity) {
    return IntensityOf(intensity, intensity1, intensity2, intensity3);
}

float GameFlairValues::GetDuration() const {
    // There is no default case, so compilers that check switches over enums can point out a Type
    // added without one.
    switch (flairType) {
        case Type::SHAKE:
            return shakeValues.duration;
        case Type::ZOOM:
            return zoomValues.duration;
        case Type::TIME_SPEED:
            return timeSpeedValues.duration;
        case Type::CAMERA_FOCUS:
            return cameraFocusValues.duration;
        case Type::OVERLAY:
            return overlayValues.duration;
    }
    return 0.0f;
}

GameFlairValues GameFlairValues::Parse(const engine::DataReader& r) {
    // The result of a name lookup is cast straight to the enum, so each list must keep its enum's
    // order: TIME_SPEED stands at index 2 here and has the value 2 in Type.
    static const std::vector<std::string_view> kTypes = {"SHAKE", "ZOOM", "TIME_SPEED", "CAMERA_FOCUS",
                                                         "OVERLAY"};
    static const std::vector<std::string_view> kDirections = {"UP", "DOWN", "LEFT", "RIGHT"};
    static const std::vector<std::string_view> kFocusTypes = {"SELF", "PLAYER"};
    static const std::vector<std::string_view> kOverlayTypes = {"OVERLAY", "UNDERLAY", "OVERLAY_TEXT"};
    const engine::AnimationCurve linear = engine::AnimationCurve::Linear(0, 0, 1, 1);

    GameFlairValues f;
    // The type is read without a fallback, unlike the settings below, since it decides which of
    // them are read at all.
    f.flairType = static_cast<Type>(r.Enum("type", kTypes));
    // A zero duration would divide the curve time by zero; a flair lasts at least a moment.
    const float duration = r.OptFloat("duration", 1.0f, 0.001f, 60.0f);
    switch (f.flairType) {
        case Type::SHAKE:
            f.shakeValues.shakeDirection = static_cast<Direction2D>(r.OptEnum("direction", kDirections, 0));
            f.shakeValues.facingRelevant = r.OptBool("facingRelevant", false);
            // The range 0 to 3 matches the steps IntensityOf knows.
            f.shakeValues.intensity = r.OptInt("intensity", 1, 0, 3);
            f.shakeValues.duration = duration;
            f.shakeValues.curve = r.OptCurve("curve", linear);
            break;
        case Type::ZOOM:
            f.zoomValues.intensity = r.OptInt("intensity", 1, 0, 3);
            f.zoomValues.duration = duration;
            f.zoomValues.curve = r.OptCurve("curve", linear);
            break;
        case Type::TIME_SPEED:
            f.timeSpeedValues.duration = duration;
            f.timeSpeedValues.curve = r.OptCurve("curve", linear);
            break;
        case Type::CAMERA_FOCUS:
            f.cameraFocusValues.focusType =
                static_cast<CameraFocusType>(r.OptEnum("focusType", kFocusTypes, 0));
            f.cameraFocusValues.immediate = r.OptBool("immediate", false);
            f.cameraFocusValues.duration = duration;
            break;
        case Type::OVERLAY:
            f.overlayValues.overlayType =
                static_cast<OverlayType>(r.OptEnum("overlayType", kOverlayTypes, 0));
            f.overlayValues.duration = duration;
            f.overlayValues.gradient = r.OptGradient("gradient", engine::Gradient());
            f.overlayValues.overlayText = r.OptString("text");
            // The text is read for each overlay type but demanded only where ShowOverlayText will
            // look it up.
            if (f.overlayValues.overlayType == OverlayType::OVERLAY_TEXT &&
                f.overlayValues.overlayText.empty())
                r.Error("text", "an OVERLAY_TEXT flair needs a localisation term");
            break;
    }
    return f;
}

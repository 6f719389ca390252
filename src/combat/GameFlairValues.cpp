/*
 * Turns a flair's intensity step into its shake or zoom strength, and picks the duration that
 * belongs to the flair's type.
 */
#include "combat/GameFlairValues.h"

#include "engine/DataReader.h"

// Only steps 1 to 3 have a strength; 0 or 4 gives 0, which means no shake.
float ShakeValues::IntensityValue(int intensity) {
    switch (intensity) {
        case 1: return intensity1;
        case 2: return intensity2;
        case 3: return intensity3;
        default: return 0.0f;
    }
}

float ZoomValues::IntensityValue(int intensity) {
    switch (intensity) {
        case 1: return intensity1;
        case 2: return intensity2;
        case 3: return intensity3;
        default: return 0.0f;
    }
}

float GameFlairValues::GetDuration() const {
    switch (flairType) {
        case Type::SHAKE: return shakeValues.duration;
        case Type::ZOOM: return zoomValues.duration;
        case Type::TIME_SPEED: return timeSpeedValues.duration;
        case Type::CAMERA_FOCUS: return cameraFocusValues.duration;
        case Type::OVERLAY: return overlayValues.duration;
    }
    // Reached only when flairType matches none of the cases; the flair then has no length.
    return 0.0f;
}

GameFlairValues GameFlairValues::Parse(const engine::DataReader&) { return {}; }

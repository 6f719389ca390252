#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/util/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The device screen as the app (or a test) reports it. Pixels, origin bottom-left.
// Defaults: a 1080 x 1920 portrait screen with no unsafe areas.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static const std::vector<Rect>& cutouts();
    static ScreenOrientation orientation();

    // Feeding. A size change also resets the safe area to the whole screen unless one is set after it.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect safeArea);
    static void SetCutouts(std::vector<Rect> cutouts);
    static void SetOrientation(ScreenOrientation orientation);

    // Raised after any of the setters changes a value.
    static Event<>& changed();

    static void ResetForTests();
};

}  // namespace engine

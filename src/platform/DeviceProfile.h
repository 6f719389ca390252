#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Math.h"

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// A phone as the game sees it, in portrait: screen pixels with the origin at the bottom-left,
// the safe area and the cut-outs as the platform reports them, and the model string.
struct DeviceProfile {
    std::string name;   // how the app selects it ("phone", "notched", ...)
    std::string model;  // the device model string the platform reports
    int width = 1080;
    int height = 1920;
    engine::Rect safeArea{0, 0, 1080, 1920};
    std::vector<engine::Rect> cutouts;

    static DeviceProfile DefaultPhone();
    static const std::vector<DeviceProfile>& BuiltIn();
    static std::optional<DeviceProfile> Find(const std::string& name);
};

}  // namespace platform

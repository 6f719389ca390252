#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Math.h"
#include "platform/DeviceProfile.h"

namespace engine {
class DataRegistry;
}

// One phone model in one orientation whose safe area the game knows better than the platform
// reports it (data/safe_area_devices.json). Pixels, origin bottom-left.
struct SafeAreaDevice {
    static constexpr const char* kType = "safeAreaDevice";

    std::string id;
    std::string DisplayName;
    platform::ScreenOrientation Orientation = platform::ScreenOrientation::Portrait;
    std::vector<std::string> ModelNames;  // exact, case-sensitive
    int Width = 0;
    int Height = 0;
    int UnsafeAreaTop = 0;
    int UnsafeAreaBottom = 0;
    int UnsafeAreaLeft = 0;
    int UnsafeAreaRight = 0;
    std::vector<engine::Rect> Cutouts;

    engine::Rect GetSafeArea() const;
    // Overwrites `rect` wholly and returns it.
    engine::Rect& GetSafeArea(engine::Rect& rect) const;

    static void Register(engine::DataRegistry& data);
    // Every override in the registry, in file order.
    static std::vector<const SafeAreaDevice*> All(const engine::DataRegistry& data);
};

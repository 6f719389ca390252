#include "platform/DeviceProfile.h"

namespace platform {

const std::vector<DeviceProfile>& DeviceProfile::BuiltIn() {
    static const std::vector<DeviceProfile> profiles = {
        {"phone", "Desktop Phone 1080x1920", 1080, 1920, {0, 0, 1080, 1920}, {}},
        // A notch 300 px wide across the top 90 px; the safe area stops below it.
        {"notched", "Desktop Notched 1080x2340", 1080, 2340, {0, 0, 1080, 2250}, {{390, 2250, 300, 90}}},
        // A camera hole inside the status bar, and a gesture bar at the bottom.
        {"punchhole", "Desktop PunchHole 1080x2400", 1080, 2400, {0, 48, 1080, 2262}, {{490, 2330, 100, 70}}},
        {"tablet", "Desktop Tablet 1536x2048", 1536, 2048, {0, 0, 1536, 2048}, {}},
    };
    return profiles;
}

DeviceProfile DeviceProfile::DefaultPhone() {
    return BuiltIn().front();
}

std::optional<DeviceProfile> DeviceProfile::Find(const std::string& name) {
    for (auto& p : BuiltIn())
        if (p.name == name) return p;
    return std::nullopt;
}

}  // namespace platform

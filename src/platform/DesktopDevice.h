#pragma once
#include "platform/Device.h"

namespace platform {

// The desktop logs every link; only when the settings allow it does it hand the link to
// xdg-open, as one argument with no shell in between.
class DesktopDevice : public Device {
public:
    DesktopDevice(std::string dataFolderPath, bool launchLinks,
                  DeviceProfile profile = DeviceProfile::DefaultPhone())
        : Device(std::move(dataFolderPath), std::move(profile)), launchLinks_(launchLinks) {}

protected:
    void Launch(const std::string& url) override;

private:
    bool launchLinks_;
};

}  // namespace platform

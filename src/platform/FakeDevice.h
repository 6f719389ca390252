#pragma once
#include "platform/Device.h"

namespace platform {

// Test double: links that pass the allow-list are recorded (OpenedUrls) and go nowhere.
class FakeDevice : public Device {
public:
    using Device::Device;
    int Launches() const { return launches_; }

protected:
    void Launch(const std::string&) override { ++launches_; }

private:
    int launches_ = 0;
};

}  // namespace platform

#pragma once
#include <string>

#include "platform/RemoteConfig.h"

// The game's reading of remote configuration: the platform's active value of a key, or an
// empty value (0 as a number, "" as text) while the device has no internet connection.
class RemoteConfigManager {
public:
    static platform::RemoteValue GetValue(const std::string& key);
};

#include "services/RemoteConfigManager.h"

#include "platform/Platform.h"

platform::RemoteValue RemoteConfigManager::GetValue(const std::string& key) {
    if (!platform::Platform::Device().IsOnline()) return {};
    return platform::Platform::RemoteConfig().GetValue(key);
}

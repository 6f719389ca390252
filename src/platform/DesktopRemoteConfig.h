#pragma once
#include "platform/DataFolder.h"
#include "platform/RemoteConfig.h"

namespace platform {

// The desktop's "server" is a flat JSON object in the data folder (remote_config.json), e.g.
// {"e01_stages": 1, "e01_gacha_duration_text": "Ends Sunday"}. No file means no remote values.
class DesktopRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* kFileName = "remote_config.json";
    explicit DesktopRemoteConfig(DataFolder folder) : folder_(std::move(folder)) {}

protected:
    Outcome DoFetch() override;

private:
    DataFolder folder_;
};

}  // namespace platform

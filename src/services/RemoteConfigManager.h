#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "platform/RemoteConfig.h"

namespace engine {
class Text;
}

// The remote switches: defaults registered, one fetch (always from the server) at start and on
// each Reload, and the values made current when it completes, successful or not. Offline, every
// switch reads 0 and every text "".
class RemoteConfigManager : public engine::Component {
public:
    static constexpr const char* DAILY_GACHA_KEY = "e01_daily_gacha";
    static constexpr const char* STAGES_KEY = "e01_stages";
    static constexpr const char* FEATURED_GACHA_KEY = "e01_featured_gacha";
    static constexpr const char* GACHA_DURATION_TEXT_KEY = "e01_gacha_duration_text";

    static engine::FirstInstance<RemoteConfigManager> instance;
    static std::map<std::string, platform::RemoteConfig::Default> defaults;
    // Run once, at the next activation.
    std::vector<std::function<void()>> onCompleteHandler;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;
    void Start() override;

    void InitDefault();
    void FetchDataAsync();
    // The fetch's end, on the main thread: activates, then runs and drops the completions.
    void ActivateValues(bool fetched);

    // A key is read with its surrounding blanks removed. Offline: 0 and "" (an empty value).
    static platform::RemoteValue GetValue(const std::string& key);
    static void GetValue(const std::string& key, std::int64_t& l);
    static void GetValue(const std::string& key, std::string& s);
    // The switch rule of chapters, drop entries and shop items: no key (blank) is always on; a
    // key is on exactly while its value is 1.
    static bool IsActive(const std::string& remoteKey);
    // Operators' text is shown as written: its tags are not taken as markup in a rich-text label.
    static void ShowRemoteText(engine::Text& label, const std::string& text);
    // Adds the completion and fetches again; without a manager it is logged and never runs.
    static void Reload(std::function<void()> onComplete);
    void Test();
};

// Bound to a control: refetches the switches and reloads the hub.
class RemoteConfigReloader : public engine::Component {
public:
    void LoadAndReStart();

    KLONDERS_METHODS(RemoteConfigReloader, engine::Component,
                     {"LoadAndReStart", &RemoteConfigReloader::LoadAndReStart})
};

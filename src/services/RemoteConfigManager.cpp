/*
 * Fills in default values for the remote keys, fetches the platform's remote configuration and
 * reads values from it. The first manager to start sets the defaults and then fetches; when the
 * fetch ends, ActivateValues puts the fetched values in force and runs the callbacks that Reload
 * has queued.
 */
#include "services/RemoteConfigManager.h"

#include "core/settings/GlobalConstants.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/SceneLoaderMain.h"
#include "platform/Platform.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/Notif.h"

engine::FirstInstance<RemoteConfigManager> RemoteConfigManager::instance;
std::map<std::string, platform::RemoteConfig::Default> RemoteConfigManager::defaults;

namespace {

// The constant exists for its initialiser, which registers the reset while the program loads.
const bool kResetRegistered =
    engine::StaticState::Register("RemoteConfigManager", [] { RemoteConfigManager::defaults.clear(); });

std::string Trimmed(const std::string& key) {
    const auto first = key.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = key.find_last_not_of(" \t\r\n");
    return key.substr(first, last - first + 1);
}

bool Online() {
    return platform::Platform::Device().IsOnline();
}

}  // namespace

void RemoteConfigManager::Awake() {
    instance.Keep(this);
}

void RemoteConfigManager::Start() {
    // A second manager is not the kept instance, so it neither sets the defaults nor fetches
    // again.
    if (instance.get() != this) return;
    InitDefault();
    FetchDataAsync();
}

void RemoteConfigManager::InitDefault() {
    defaults = {{DAILY_GACHA_KEY, std::int64_t{0}},
                {STAGES_KEY, std::int64_t{0}},
                {FEATURED_GACHA_KEY, std::int64_t{0}},
                {GACHA_DURATION_TEXT_KEY, std::string()}};
    platform::Platform::RemoteConfig().SetDefaults(defaults);
}

void RemoteConfigManager::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    // The callback may run after the manager is destroyed, so it holds a Ref and tests it, not a
    // bare `this`.
    engine::Ref<RemoteConfigManager> self(this);
    platform::Platform::RemoteConfig().FetchAsync(platform::TimeSpan(), [self](bool ok) {
        if (self) self->ActivateValues(ok);
    });
}

// The fetch result is not looked at: after a failed fetch the callbacks still run, so a caller of
// Reload is not left waiting.
void RemoteConfigManager::ActivateValues(bool) {
    engine::Log::Info("Fetch complete...");
    platform::Platform::RemoteConfig().Activate();
    // Completions added while these run wait for the next activation.
    std::vector<std::function<void()>> done;
    done.swap(onCompleteHandler);
    for (auto& complete : done)
        if (complete) complete();
}

platform::RemoteValue RemoteConfigManager::GetValue(const std::string& key) {
    if (!Online()) return {};
    return platform::Platform::RemoteConfig().GetValue(Trimmed(key));
}

void RemoteConfigManager::GetValue(const std::string& key, std::int64_t& l) {
    l = GetValue(key).AsLong();
}

void RemoteConfigManager::GetValue(const std::string& key, std::string& s) {
    s = GetValue(key).AsString();
}

bool RemoteConfigManager::IsActive(const std::string& remoteKey) {
    // A blank key means that nothing remote governs the feature, so it is active even offline.
    // With a key only the value 1 counts: 0, 2 or an offline read all give false.
    if (Trimmed(remoteKey).empty()) return true;
    std::int64_t value = 0;
    GetValue(remoteKey, value);
    return value == 1;
}

void RemoteConfigManager::ShowRemoteText(engine::Text& label, const std::string& text) {
    // With rich text off, tags in a remote text show as plain characters and cannot change the
    // label's look.
    label.SetSupportRichText(false);
    label.SetText(text);
}

void RemoteConfigManager::Reload(std::function<void()> onComplete) {
    if (!instance) {
        engine::Log::Warning("RemoteConfigManager: no manager to reload the remote values");
        return;
    }
    // Queued before the fetch starts, so that even a fetch that completes at once finds the
    // callback.
    instance->onCompleteHandler.push_back(std::move(onComplete));
    instance->FetchDataAsync();
}

void RemoteConfigManager::Test() {
    std::int64_t value = 0;
    GetValue(DAILY_GACHA_KEY, value);
    engine::Log::Info("Test value: " + std::to_string(value));
}

void RemoteConfigReloader::LoadAndReStart() {
    if (!Online()) {
        Notif::Show("Please check internet connection.", 1.0f);
        return;
    }
    LoadingScreen::Show(0.5f);
    RemoteConfigManager::Reload([] {
        LoadingScreen::Close();
        if (SceneLoaderMain::instance)
            SceneLoaderMain::instance->LoadSceneAsync(GlobalConstants::SCENE_NAME_OVERWORLD,
                                                      engine::LoadSceneMode::Single, true);
    });
}

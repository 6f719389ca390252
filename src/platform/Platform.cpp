/*
 * Holds the process's single set of services and hands them out through static accessors. A
 * service not installed is made on first use, so callers get a reference in either case; it stays
 * valid until that service is replaced or Reset runs. Both install functions start from Reset and
 * build the folder, settings and recorder before the services that take them. Each engine frame
 * then pumps the services that exist and commits the store.
 */
#include "platform/Platform.h"

#include <csignal>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "platform/DesktopBackend.h"
#include "platform/DesktopDevice.h"
#include "platform/DesktopNotifications.h"
#include "platform/DesktopPurchases.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/DesktopRewardedAds.h"
#include "platform/DesktopSocial.h"
#include "platform/FakeBackend.h"
#include "platform/FakeDevice.h"
#include "platform/FakeNotifications.h"
#include "platform/FakePurchases.h"
#include "platform/FakeRemoteConfig.h"
#include "platform/FakeRewardedAds.h"
#include "platform/FakeSocial.h"
#include "platform/SqliteKeyValueStore.h"

namespace platform {
namespace {

// Members are destroyed from last to first, so at process exit the services go before the folder
// and the store. The recorder is shared because analytics, backend and social are handed it as
// well.
struct Registry {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<DataFolder> folder;
    std::shared_ptr<AnalyticsRecorder> recorder;
    std::unique_ptr<EngineAnalytics> analytics;
    std::unique_ptr<platform::Localization> localization;
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::RemoteConfig> remoteConfig;
    std::unique_ptr<platform::Social> social;
    std::unique_ptr<RewardedAds> ads;
    std::unique_ptr<platform::Purchases> purchases;
    std::unique_ptr<platform::Notifications> notifications;
    std::unique_ptr<platform::Device> device;
    std::unique_ptr<PlatformSettings> settings;
    bool ownLocalization = false;  // made here from the design-data folder, not installed
};

// The platform's part of every engine frame, so that the app and the tests run the same frame.
class PumpInFrame final : public engine::EngineSystem {
public:
    void OnPhase(engine::FramePhase) override { Platform::Pump(engine::Time::unscaledDeltaTime()); }
};

// The first call also hooks Pump into the engine's Services phase. The static flag keeps this to
// one registration per process, and Reset does not undo it, so services installed later are pumped
// by the same hook.
Registry& R() {
    static Registry r;
    static const bool inFrame = [] {
        engine::Engine::RegisterSystem(new PumpInFrame(), {engine::FramePhase::Services});
        return true;
    }();
    (void)inFrame;
    return r;
}

// A private folder under the system's temporary folder: used when nothing was installed, so
// a forgotten install never writes into the player's real data.
std::string TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored, since the folder would then depend on the working directory.
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/klonders-XXXXXX";
    // mkdtemp replaces the X's in place, so on success pattern holds the path of the new folder.
    if (::mkdtemp(pattern.data())) return pattern;
    return "/tmp";
}

void StandIn(const char* what) {
    engine::Log::Warning(std::string("Platform: no ") + what + " installed; using a stand-in");
}

void WireRemoteConfig(platform::RemoteConfig& rc) {
    rc.SetOnlineCheck([] { return Platform::Device().IsOnline(); });
}

// The store's open frame is committed at the end of each frame (Pump) and also when the
// application pauses or quits (it may be killed next) and when a scene has loaded.
void CommitStore() {
    if (R().store) R().store->CommitFrame();
}

void WireDevice(platform::Device& device) {
    device.ApplicationPause.Add([](bool paused) {
        if (paused) CommitStore();
    });
    device.ApplicationQuit.Add([] { CommitStore(); });
}

// Engine::ResetForTests clears the engine's events, so this is checked again at each pump.
void WatchSceneLoads() {
    auto& loaded = engine::SceneManager::sceneLoaded;
    // The registry's address serves as the tag: it stays the same for the whole process, so
    // repeated calls add the handler once.
    if (!loaded.HasTag(&R())) loaded.Add([](engine::Scene, engine::LoadSceneMode) { CommitStore(); }, &R());
}

}  // namespace

KeyValueStore& Platform::Store() {
    auto& r = R();
    if (!r.store) {
        StandIn("key-value store");
        // Lives in memory, so what is written to it is gone when the process ends.
        r.store = std::make_unique<MemoryKeyValueStore>();
    }
    return *r.store;
}

DataFolder& Platform::Folder() {
    auto& r = R();
    if (!r.folder) {
        StandIn("data folder");
        r.folder = std::make_unique<DataFolder>(TemporaryFolder());
    }
    return *r.folder;
}

AnalyticsRecorder& Platform::AnalyticsLog() {
    auto& r = R();
    if (!r.recorder) r.recorder = std::make_shared<AnalyticsRecorder>();
    return *r.recorder;
}

static std::shared_ptr<AnalyticsRecorder> Recorder() {
    Platform::AnalyticsLog();
    return R().recorder;
}

EngineAnalytics& Platform::Analytics() {
    auto& r = R();
    if (!r.analytics) r.analytics = std::make_unique<EngineAnalytics>(Recorder());
    return *r.analytics;
}

platform::Localization& Platform::Localization() {
    auto& r = R();
    // The folder is the engine's one setting; ours reads again from a folder set since.
    const std::string dir = engine::DataRegistry::DesignDataDir();
    // An installed localization is kept whatever the folder. One made here is replaced by a new
    // object when the folder changes: earlier references and LanguageChanged handlers go with the
    // old one, and the language is again the first listed, so the game has to set its choice
    // again.
    if (!r.localization || (r.ownLocalization && r.localization->DesignDataDir() != dir)) {
        r.localization = std::make_unique<platform::Localization>(dir);
        r.ownLocalization = true;
    }
    return *r.localization;
}

platform::Backend& Platform::Backend() {
    auto& r = R();
    if (!r.backend) {
        StandIn("backend");
        r.backend = std::make_unique<FakeBackend>(Recorder());
    }
    return *r.backend;
}

platform::RemoteConfig& Platform::RemoteConfig() {
    auto& r = R();
    if (!r.remoteConfig) {
        StandIn("remote configuration");
        r.remoteConfig = std::make_unique<FakeRemoteConfig>();
        WireRemoteConfig(*r.remoteConfig);
    }
    return *r.remoteConfig;
}

platform::Social& Platform::Social() {
    auto& r = R();
    if (!r.social) {
        StandIn("social SDK");
        r.social = std::make_unique<FakeSocial>(Recorder());
    }
    return *r.social;
}

RewardedAds& Platform::Ads() {
    auto& r = R();
    if (!r.ads) {
        StandIn("advert SDK");
        r.ads = std::make_unique<FakeRewardedAds>();
    }
    return *r.ads;
}

platform::Purchases& Platform::Purchases() {
    auto& r = R();
    if (!r.purchases) {
        StandIn("purchase service");
        r.purchases = std::make_unique<FakePurchases>();
    }
    return *r.purchases;
}

platform::Notifications& Platform::Notifications() {
    auto& r = R();
    if (!r.notifications) {
        StandIn("notification service");
        r.notifications = std::make_unique<FakeNotifications>();
    }
    return *r.notifications;
}

platform::Device& Platform::Device() {
    auto& r = R();
    if (!r.device) {
        StandIn("device");
        r.device = std::make_unique<FakeDevice>(Folder().PersistentDataPath());
        WireDevice(*r.device);
    }
    return *r.device;
}

const PlatformSettings& Platform::Settings() {
    auto& r = R();
    // Defaults without a warning, unlike the services above.
    if (!r.settings) r.settings = std::make_unique<PlatformSettings>();
    return *r.settings;
}

void Platform::SetStore(std::unique_ptr<KeyValueStore> store) {
    R().store = std::move(store);
}
void Platform::SetFolder(std::unique_ptr<DataFolder> folder) {
    R().folder = std::move(folder);
}
void Platform::SetLocalization(std::unique_ptr<platform::Localization> l) {
    R().localization = std::move(l);
    // Without this, a localization installed after one made here would be thrown away at the next
    // change of the design-data folder.
    R().ownLocalization = false;
}
void Platform::SetBackend(std::unique_ptr<platform::Backend> b) {
    R().backend = std::move(b);
}
void Platform::SetRemoteConfig(std::unique_ptr<platform::RemoteConfig> rc) {
    // Wired before it is moved into the registry; null is let through to clear the slot.
    if (rc) WireRemoteConfig(*rc);
    R().remoteConfig = std::move(rc);
}
void Platform::SetSocial(std::unique_ptr<platform::Social> s) {
    R().social = std::move(s);
}
void Platform::SetAds(std::unique_ptr<RewardedAds> a) {
    R().ads = std::move(a);
}
void Platform::SetPurchases(std::unique_ptr<platform::Purchases> p) {
    R().purchases = std::move(p);
}
void Platform::SetNotifications(std::unique_ptr<platform::Notifications> n) {
    R().notifications = std::move(n);
}
void Platform::SetDevice(std::unique_ptr<platform::Device> d) {
    if (d) WireDevice(*d);
    R().device = std::move(d);
}
void Platform::SetSettings(const PlatformSettings& s) {
    R().settings = std::make_unique<PlatformSettings>(s);
}
void Platform::SetAnalyticsRecorder(std::shared_ptr<AnalyticsRecorder> recorder) {
    auto& r = R();
    r.recorder = std::move(recorder);
    r.analytics = std::make_unique<EngineAnalytics>(r.recorder);
}

// Reads the registry directly, so a frame never creates a service nobody asked for. The commit
// comes last: what the services' callbacks write during this pump goes to disk in the same group.
void Platform::Pump(double dt) {
    auto& r = R();
    if (r.social) r.social->Pump(dt);
    if (r.remoteConfig) r.remoteConfig->Pump(dt);
    if (r.ads) r.ads->Pump(dt);
    if (r.purchases) r.purchases->Pump(dt);
    if (r.notifications) r.notifications->Pump(dt);
    WatchSceneLoads();
    CommitStore();
}

void Platform::InstallDesktop(const std::string& dataDir) {
    // A file-size limit (ulimit -f) would otherwise kill the game mid-write: ignored, the write
    // fails with EFBIG and the store keeps its changes as for any passing write error.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ends the services of an earlier install before new ones open the same files. References
    // taken before this call are no longer valid.
    Reset();
    auto& r = R();
    r.folder = std::make_unique<DataFolder>(dataDir.empty() ? DataFolder::DefaultPath() : dataDir);
    DataFolder& folder = *r.folder;
    // Before anything of this start is written: whether the store, if missing, was lost.
    const bool othersSaved = !folder.List().empty();
    // From here the folder holds a file even on a first start, which is why it was listed above.
    // The template comes before the load, so a first start reads it back.
    PlatformSettings::WriteTemplateIfMissing(folder);
    r.settings = std::make_unique<PlatformSettings>(PlatformSettings::Load(folder));
    // Refers into r.settings, so nothing below may replace the settings while s is in use.
    const PlatformSettings& s = *r.settings;

    r.recorder = std::make_shared<AnalyticsRecorder>(folder);
    r.analytics = std::make_unique<EngineAnalytics>(r.recorder);
    r.store =
        std::make_unique<SqliteKeyValueStore>(folder.PersistentDataPath() + "/preferences.db", othersSaved);
    r.backend = std::make_unique<DesktopBackend>(r.recorder);
    r.remoteConfig = std::make_unique<DesktopRemoteConfig>(folder);
    WireRemoteConfig(*r.remoteConfig);
    r.social = std::make_unique<DesktopSocial>(r.recorder);
    r.ads = std::make_unique<DesktopRewardedAds>(s.advertSeconds);
    r.purchases = std::make_unique<DesktopPurchases>(folder);
    r.notifications = std::make_unique<DesktopNotifications>();
    auto device = std::make_unique<DesktopDevice>(folder.PersistentDataPath(), s.openLinksWithSystem);
    // Profile and version are set before the device goes into the registry, so no caller sees it
    // half set up.
    device->SelectProfile(s.deviceProfile);
    device->SetApplicationVersion(s.applicationVersion);
    WireDevice(*device);
    r.device = std::move(device);
    WatchSceneLoads();
}

Platform::TestDoubles Platform::InstallTestDoubles(const std::string& dataDir) {
    Reset();
    auto& r = R();
    TestDoubles t;
    r.folder = std::make_unique<DataFolder>(dataDir);
    PlatformSettings s;
    s.adsAppKey = "0000abcd";  // a well-formed placeholder: the doubles check the form only
    r.settings = std::make_unique<PlatformSettings>(s);
    r.recorder = std::make_shared<AnalyticsRecorder>();
    r.analytics = std::make_unique<EngineAnalytics>(r.recorder);

    auto store = std::make_unique<MemoryKeyValueStore>();
    // The raw pointer is taken before the move empties the unique_ptr. The registry owns each
    // double, so the pointers in t last until Reset or until that service is replaced.
    t.store = store.get();
    r.store = std::move(store);
    auto backend = std::make_unique<FakeBackend>(r.recorder);
    t.backend = backend.get();
    r.backend = std::move(backend);
    auto rc = std::make_unique<FakeRemoteConfig>();
    t.remoteConfig = rc.get();
    WireRemoteConfig(*rc);
    r.remoteConfig = std::move(rc);
    auto social = std::make_unique<FakeSocial>(r.recorder);
    t.social = social.get();
    r.social = std::move(social);
    auto ads = std::make_unique<FakeRewardedAds>();
    t.ads = ads.get();
    r.ads = std::move(ads);
    auto purchases = std::make_unique<FakePurchases>(*r.folder);
    t.purchases = purchases.get();
    r.purchases = std::move(purchases);
    auto notifications = std::make_unique<FakeNotifications>();
    t.notifications = notifications.get();
    r.notifications = std::move(notifications);
    auto device = std::make_unique<FakeDevice>(r.folder->PersistentDataPath());
    t.device = device.get();
    WireDevice(*device);
    r.device = std::move(device);
    // Watched from now, so a scene that loads before the first pump also commits.
    WatchSceneLoads();
    return t;
}

void Platform::Reset() {
    auto& r = R();
    // Services first (some hold worker threads), then what they stand on.
    r.purchases.reset();
    r.ads.reset();
    r.social.reset();
    r.remoteConfig.reset();
    r.backend.reset();
    r.notifications.reset();
    r.device.reset();
    r.localization.reset();
    r.analytics.reset();
    // Drops only the registry's share; the recorder lives on while someone else holds one.
    r.recorder.reset();
    r.store.reset();
    r.settings.reset();
    r.folder.reset();
}

}  // namespace platform

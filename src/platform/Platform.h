#pragma once
#include <memory>
#include <string>

#include "platform/AnalyticsRecorder.h"
#include "platform/Backend.h"
#include "platform/DataFolder.h"
#include "platform/Device.h"
#include "platform/EngineAnalytics.h"
#include "platform/KeyValueStore.h"
#include "platform/Localization.h"
#include "platform/Notifications.h"
#include "platform/PlatformSettings.h"
#include "platform/Purchases.h"
#include "platform/RemoteConfig.h"
#include "platform/RewardedAds.h"
#include "platform/Social.h"

namespace platform {

class FakeBackend;
class FakeRemoteConfig;
class FakeSocial;
class FakeRewardedAds;
class FakePurchases;
class FakeNotifications;
class FakeDevice;

// The one registry through which the game reaches the device and the outside services.
// The app installs the desktop implementations at start; tests install doubles. A service
// asked for before anything was installed is stood in for by its in-memory double (with a
// warning), so nothing ever writes into the player's real data by accident.
// Main thread only.
class Platform {
public:
    static KeyValueStore& Store();
    static DataFolder& Folder();
    // Made on first use from the design-data folder (engine::DataRegistry::DesignDataDir()), and
    // made again when that folder changes, unless one was installed.
    static platform::Localization& Localization();
    static platform::Backend& Backend();
    static platform::RemoteConfig& RemoteConfig();
    static platform::Social& Social();
    static EngineAnalytics& Analytics();       // the engine's analytics
    static AnalyticsRecorder& AnalyticsLog();  // what all three analytics sinks received
    static RewardedAds& Ads();
    static platform::Purchases& Purchases();
    static platform::Notifications& Notifications();
    static platform::Device& Device();
    static const PlatformSettings& Settings();

    static void SetStore(std::unique_ptr<KeyValueStore> store);
    static void SetFolder(std::unique_ptr<DataFolder> folder);
    static void SetLocalization(std::unique_ptr<platform::Localization> localization);
    static void SetBackend(std::unique_ptr<platform::Backend> backend);
    static void SetRemoteConfig(std::unique_ptr<platform::RemoteConfig> remoteConfig);
    static void SetSocial(std::unique_ptr<platform::Social> social);
    static void SetAds(std::unique_ptr<RewardedAds> ads);
    static void SetPurchases(std::unique_ptr<platform::Purchases> purchases);
    static void SetNotifications(std::unique_ptr<platform::Notifications> notifications);
    static void SetDevice(std::unique_ptr<platform::Device> device);
    static void SetSettings(const PlatformSettings& settings);
    // The recorder the analytics sinks installed from now on write to.
    static void SetAnalyticsRecorder(std::shared_ptr<AnalyticsRecorder> recorder);

    // Delivers the services' queued callbacks and events on the main thread, `dt` seconds on, then
    // commits the store's writes of the frame (see KeyValueStore). Every engine frame runs it in
    // its Services phase with the frame's unscaled time, from the platform's first use on; a test
    // may also call it between frames. The device's pause and quit events and every scene load
    // commit the store's writes too.
    static void Pump(double dt);

    // Desktop: the SQLite store, the data folder at `dataDir` (created when missing; empty for
    // the default folder), its settings.json, and every service's desktop implementation.
    static void InstallDesktop(const std::string& dataDir);

    // Tests: an in-memory store, the data folder at `dataDir`, and every service's double.
    struct TestDoubles {
        MemoryKeyValueStore* store = nullptr;
        FakeBackend* backend = nullptr;
        FakeRemoteConfig* remoteConfig = nullptr;
        FakeSocial* social = nullptr;
        FakeRewardedAds* ads = nullptr;
        FakePurchases* purchases = nullptr;
        FakeNotifications* notifications = nullptr;
        FakeDevice* device = nullptr;
    };
    static TestDoubles InstallTestDoubles(const std::string& dataDir);
    static void Reset();
};

}  // namespace platform

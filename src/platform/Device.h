#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/DeviceProfile.h"

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The device: screen, safe area and cut-outs (from a profile), quality levels, the
// application's version, reachability, links, pause and quit.
class Device {
public:
    static constexpr int kQualityLevels = 5;

    // `dataFolderPath`: files inside it may be opened as links.
    explicit Device(std::string dataFolderPath, DeviceProfile profile = DeviceProfile::DefaultPhone());
    virtual ~Device() = default;

    // Screen. Rotating swaps the axes and turns the safe area and cut-outs with the screen.
    const DeviceProfile& Profile() const { return profile_; }
    void SetProfile(DeviceProfile profile) { profile_ = std::move(profile); }
    bool SelectProfile(const std::string& name);  // a built-in profile by name; false if unknown
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
    ScreenOrientation Orientation() const { return orientation_; }
    int ScreenWidth() const;
    int ScreenHeight() const;
    engine::Rect SafeArea() const;
    std::vector<engine::Rect> Cutouts() const;
    const std::string& Model() const { return profile_.model; }

    // Quality levels 0..4. Setting one (kept in range) applies its frame rate and texture
    // reduction; the game may set those again itself.
    const std::vector<std::string>& QualityNames() const { return qualityNames_; }
    int QualityLevel() const { return quality_; }
    void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    void IncreaseLevel(bool applyExpensiveChanges = true) {
        SetQualityLevel(quality_ + 1, applyExpensiveChanges);
    }
    void DecreaseLevel(bool applyExpensiveChanges = true) {
        SetQualityLevel(quality_ - 1, applyExpensiveChanges);
    }
    static int TargetFrameRateForLevel(int level);
    static int TextureReductionForLevel(int level);
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int MasterTextureLimit() const { return textureLimit_; }
    void SetMasterTextureLimit(int limit) { textureLimit_ = limit; }

    const std::string& ApplicationVersion() const { return version_; }
    void SetApplicationVersion(std::string version) { version_ = std::move(version); }

    NetworkReachability InternetReachability() const { return reachability_; }
    void SetInternetReachability(NetworkReachability r) { reachability_ = r; }
    bool IsOnline() const { return reachability_ != NetworkReachability::NotReachable; }

    // Opens a link when it passes the allow-list (http, https, mailto, and files inside the
    // data folder); anything else is refused with a warning. True when accepted.
    bool OpenURL(const std::string& url);
    bool IsAllowedUrl(const std::string& url) const;
    const std::vector<std::string>& OpenedUrls() const { return opened_; }

    // The app raises these; the game listens.
    engine::Event<bool> ApplicationPause;
    void RaiseApplicationPause(bool paused);
    bool IsPaused() const { return paused_; }
    // Raised once, by the first RequestQuit.
    engine::Event<> ApplicationQuit;
    void RequestQuit();
    bool QuitRequested() const { return quit_; }

protected:
    virtual void Launch(const std::string& url) = 0;

private:
    bool IsDataFolderFile(const std::string& path) const;

    std::string dataFolder_;
    DeviceProfile profile_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    std::vector<std::string> qualityNames_{"Very Low", "Low", "Medium", "High", "Very High"};
    int quality_ = 3;
    int targetFrameRate_ = 60;
    int textureLimit_ = 0;
    std::string version_ = "1.0.0";
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> opened_;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace platform

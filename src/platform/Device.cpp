/*
 * Models the device from a portrait profile and a few settings. Screen geometry is worked out on
 * each query, so a new profile or orientation takes effect with nothing to refresh. Quality levels
 * index two tables and overwrite the frame rate and texture limit. Links pass one allow-list check
 * before they are recorded and handed to the subclass's Launch. Pause and quit keep flags so that
 * listeners hear only changes.
 */
#include "platform/Device.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/util/Log.h"

namespace platform {
namespace {

// Both tables are indexed by quality level and need one entry per level; one left out would
// silently read as zero.
constexpr int kFrameRates[Device::kQualityLevels] = {30, 30, 30, 60, 60};
constexpr int kTextureReduction[Device::kQualityLevels] = {3, 2, 1, 0, 0};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A point of the portrait screen (w x h) as the rotated screen sees it.
engine::Vector2 Turn(engine::Vector2 p, int w, int h, ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait:
            return p;
        case ScreenOrientation::PortraitUpsideDown:
            return {w - p.x, h - p.y};
        case ScreenOrientation::LandscapeLeft:
            // On a 1080 x 1920 screen the portrait origin (0, 0) lands at (1920, 0), and (0, 1920)
            // lands at (0, 0).
            return {h - p.y, p.x};  // the device's top to the left
        case ScreenOrientation::LandscapeRight:
            return {p.y, w - p.x};
    }
    return p;
}

// Turning can swap which corner is the lower one, so the minimum and maximum are taken afresh. In
// LandscapeLeft with h = 2340, a safe area from (0, 0) to (1080, 2250) turns into corners (2340,
// 0) and (90, 1080), giving x 90 to 2340 and y 0 to 1080.
engine::Rect TurnRect(const engine::Rect& r, int w, int h, ScreenOrientation o) {
    auto a = Turn({r.xMin(), r.yMin()}, w, h, o);
    auto b = Turn({r.xMax(), r.yMax()}, w, h, o);
    return engine::Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y));
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' ||
           c == ']';
}

}  // namespace

Device::Device(std::string dataFolderPath, DeviceProfile profile)
    : dataFolder_(std::move(dataFolderPath)), profile_(std::move(profile)) {
    SetQualityLevel(quality_);
}

bool Device::SelectProfile(const std::string& name) {
    auto p = DeviceProfile::Find(name);
    if (!p) {
        engine::Log::Warning("Device: unknown device profile \"" + name + "\"; keeping " + profile_.name);
        return false;
    }
    profile_ = *p;
    return true;
}

static bool Landscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

int Device::ScreenWidth() const {
    return Landscape(orientation_) ? profile_.height : profile_.width;
}
int Device::ScreenHeight() const {
    return Landscape(orientation_) ? profile_.width : profile_.height;
}

engine::Rect Device::SafeArea() const {
    return TurnRect(profile_.safeArea, profile_.width, profile_.height, orientation_);
}

std::vector<engine::Rect> Device::Cutouts() const {
    std::vector<engine::Rect> out;
    for (auto& c : profile_.cutouts)
        out.push_back(TurnRect(c, profile_.width, profile_.height, orientation_));
    return out;
}

// The unnamed flag has no effect here. A frame rate or texture limit set by hand is overwritten,
// even when the level stays the same.
void Device::SetQualityLevel(int level, bool) {
    quality_ = std::clamp(level, 0, kQualityLevels - 1);
    targetFrameRate_ = kFrameRates[quality_];
    textureLimit_ = kTextureReduction[quality_];
}

int Device::TargetFrameRateForLevel(int level) {
    return kFrameRates[std::clamp(level, 0, kQualityLevels - 1)];
}
int Device::TextureReductionForLevel(int level) {
    return kTextureReduction[std::clamp(level, 0, kQualityLevels - 1)];
}

bool Device::IsDataFolderFile(const std::string& path) const {
    if (path.empty() || path.front() != '/' || dataFolder_.empty()) return false;
    if (path.find("/../") != std::string::npos || path.find("/./") != std::string::npos) return false;
    std::error_code ec;
    // weakly_canonical resolves symbolic links in the part of the path that exists, so a link
    // inside the folder that leads elsewhere is compared by its real location. The target itself
    // need not exist.
    auto root = std::filesystem::weakly_canonical(dataFolder_, ec);
    if (ec) return false;
    auto target = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    auto r = root.string(), t = target.string();
    // The separator test keeps out siblings: with root /data/game, the path /data/game2/a shares
    // the prefix but has '2' where '/' must stand. The folder itself is refused too.
    return t.size() > r.size() + 1 && t.compare(0, r.size(), r) == 0 && t[r.size()] == '/';
}

bool Device::IsAllowedUrl(const std::string& url) const {
    if (url.empty() || url.size() > 4096) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;  // spaces and controls must come encoded
    if (url.front() == '/') return IsDataFolderFile(url);
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = Lower(url.substr(0, colon));
    std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.rfind("//", 0) != 0) return false;
        // The host ends at the first of these characters: "//host/x" gives end 6, so 4 characters
        // are taken from index 2.
        std::size_t end = rest.find_first_of("/?#", 2);
        std::string host = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        if (host.empty() || host.find('@') != std::string::npos) return false;
        return std::all_of(host.begin(), host.end(), IsHostChar);
    }
    if (scheme == "mailto") return !rest.empty() && rest.front() != '-';
    if (scheme == "file") {
        if (rest.rfind("//", 0) != 0) return false;
        std::string path = rest.substr(2);
        // The path is checked as written, without decoding, so "%2e%2e" would look like an
        // ordinary name here.
        if (path.find('%') != std::string::npos || path.find('?') != std::string::npos) return false;
        return IsDataFolderFile(path);
    }
    return false;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        engine::Log::Warning(
            "Device: refused to open a link that is not http, https, mailto or a data-folder file");
        return false;
    }
    engine::Log::Info("Device: open link " + url);
    // Recorded before Launch, so the list holds accepted links even when the subclass starts
    // nothing.
    opened_.push_back(url);
    Launch(url);
    return true;
}

void Device::RaiseApplicationPause(bool paused) {
    if (paused_ == paused) return;
    // Set before the event fires, so a listener sees the new state and a repeated call from inside
    // it stops at the check above.
    paused_ = paused;
    ApplicationPause.Invoke(paused);
}

void Device::RequestQuit() {
    if (quit_) return;
    quit_ = true;
    ApplicationQuit.Invoke();
}

}  // namespace platform

#include "platform/PlatformSettings.h"

#include <cstdio>
#include <random>
#include <string>

#include "engine/util/Log.h"
#include "platform/DateTime.h"
#include "platform/JsonRecord.h"

namespace platform {

namespace {

// settings.json.broken-<local time>, with a number after it when that name is taken.
std::string BrokenName(const DataFolder& folder) {
    std::string stamp = Clock::RealNow().ToString();
    for (char& c : stamp)
        if (c == ' ' || c == ':') c = '-';
    std::string name = std::string(PlatformSettings::kFileName) + ".broken-" + stamp;
    std::string target = name;
    for (int n = 1; folder.Exists(target); ++n) target = name + "-" + std::to_string(n);
    return target;
}

}  // namespace

PlatformSettings PlatformSettings::Load(DataFolder& folder) {
    PlatformSettings s;
    auto text = folder.ReadAllText(kFileName);
    if (!text) return s;
    auto parsed = ParseJson(*text, kFileName);
    if (!parsed || !parsed->is_object()) {
        // A person's typo must not stop every start: keep their file for them and go on with a
        // fresh one.
        const std::string aside = BrokenName(folder);
        if (!folder.Rename(kFileName, aside)) {
            engine::Log::Warning(std::string("PlatformSettings: ") + folder.FullPath(kFileName) +
                                 " is not a JSON object and cannot be moved aside; using the defaults");
            return s;
        }
        WriteTemplateIfMissing(folder);
        engine::Log::Warning(std::string("PlatformSettings: ") + folder.FullPath(kFileName) +
                             " was not a JSON object; kept as " + aside + " and written afresh");
        text = folder.ReadAllText(kFileName);
        parsed = text ? ParseJson(*text, kFileName) : std::nullopt;
        if (!parsed || !parsed->is_object()) return s;
    }
    JsonReader r(*parsed, kFileName);
    auto ads = r.Child("ads");
    s.adsAppKey = ads.GetString("appKey", s.adsAppKey);
    s.advertSeconds = ads.GetDouble("placeholderSeconds", s.advertSeconds);
    if (!(s.advertSeconds >= 0.0 && s.advertSeconds <= 120.0)) s.advertSeconds = 3.0;
    s.openLinksWithSystem = r.Child("links").GetBool("openWithSystem", s.openLinksWithSystem);
    auto device = r.Child("device");
    s.deviceProfile = device.GetString("profile", s.deviceProfile);
    s.applicationVersion = device.GetString("version", s.applicationVersion);
    return s;
}

void PlatformSettings::WriteTemplateIfMissing(DataFolder& folder) {
    if (folder.Exists(kFileName)) return;
    PlatformSettings d;
    // The desktop's placeholder adverts take any well-formed key: give each install its own,
    // so adverts work out of the box and no key is ever built into the program.
    std::random_device rd;
    char key[9];
    std::snprintf(key, sizeof key, "%08x", rd());
    OrderedJson j;
    j["ads"]["appKey"] = std::string(key);
    j["ads"]["placeholderSeconds"] = d.advertSeconds;
    j["links"]["openWithSystem"] = d.openLinksWithSystem;
    j["device"]["profile"] = d.deviceProfile;
    j["device"]["version"] = d.applicationVersion;
    folder.WriteAllText(kFileName, j.dump(2) + "\n");
}

}  // namespace platform

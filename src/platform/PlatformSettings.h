#pragma once
#include <string>

#include "platform/DataFolder.h"

namespace platform {

// The desktop's own settings, from settings.json in the data folder (never compiled in):
// {"ads": {"appKey": "0123abcd", "placeholderSeconds": 3},
//  "links": {"openWithSystem": false},
//  "device": {"profile": "phone", "version": "1.0.0"}}
// A missing file or field keeps the default. A file that is not a JSON object is moved aside
// (settings.json.broken-<time>) and a fresh one written, with a warning.
struct PlatformSettings {
    static constexpr const char* kFileName = "settings.json";

    std::string adsAppKey;       // empty: adverts stay off
    double advertSeconds = 3.0;  // how long the placeholder advert plays
    bool openLinksWithSystem = false;
    std::string deviceProfile = "phone";
    std::string applicationVersion = "1.0.0";

    static PlatformSettings Load(DataFolder& folder);
    // Writes a settings file when there is none, so people can find it: the defaults, and a
    // fresh placeholder advert key for the desktop's placeholder adverts.
    static void WriteTemplateIfMissing(DataFolder& folder);
};

}  // namespace platform

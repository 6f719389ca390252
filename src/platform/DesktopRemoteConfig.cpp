/*
 * Answers a remote-config fetch from a local JSON file, flattening each top-level value to a
 * string.
 */
#include "platform/DesktopRemoteConfig.h"

#include "platform/JsonRecord.h"

namespace platform {

RemoteConfig::Outcome DesktopRemoteConfig::DoFetch() {
    Outcome out;
    out.delaySeconds = 0.2;
    auto text = folder_.ReadAllText(kFileName);
    if (!text) return out;  // nothing configured: a successful, empty answer
    auto parsed = ParseJson(*text, kFileName);
    // A malformed file fails the fetch, unlike a missing one.
    if (!parsed || !parsed->is_object()) {
        out.ok = false;
        out.error = std::string(kFileName) + " is not a JSON object";
        return out;
    }
    // Strings are stored without their quotes; numbers, nulls, arrays and objects keep their JSON
    // text.
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        const auto& v = it.value();
        if (v.is_string())
            out.values[it.key()] = v.get<std::string>();
        else if (v.is_boolean())
            out.values[it.key()] = v.get<bool>() ? "true" : "false";
        else
            out.values[it.key()] = DumpJson(v);
    }
    return out;
}

}  // namespace platform

// The remote configuration's values: the desktop's remote_config.json fetched and activated,
// then every value read the ways the game reads them.
#include "FuzzTarget.h"
#include "TempFolder.h"
#include "platform/DataFolder.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string dir = fuzz::TempFolder() + "/remote";
    platform::DataFolder folder(dir);
    const std::string text = fuzz::Text(data, size);
    fuzz::WriteFile(folder.FullPath(platform::DesktopRemoteConfig::kFileName), text);
    platform::DesktopRemoteConfig config(folder);
    // One default of each stored type: whole number, text, fraction and switch. Keys the input
    // leaves out thus still have something to be read.
    config.SetDefaults({{"e01_daily_gacha", std::int64_t{0}},
                        {"e01_stages", std::string("")},
                        {"e01_featured_gacha", 1.5},
                        {"e01_switch", false}});
    // The steps must keep this order: the fetch is started, pumped, and only then activated,
    // before any value is read.
    config.FetchAsync(platform::TimeSpan{}, [](bool) {});
    config.Pump(1.0);
    config.Activate();
    std::vector<std::string> keys = {"e01_daily_gacha", "e01_stages", "e01_featured_gacha", "e01_switch", ""};
    // Input that is not a JSON object adds no keys, and the five fixed ones are still read.
    if (auto parsed = platform::ParseJson(text, "fuzz"); parsed && parsed->is_object())
        for (auto it = parsed->begin(); it != parsed->end(); ++it) keys.push_back(it.key());
    // Each value is read as all three types whatever it holds, so mismatched conversions run too.
    for (const std::string& k : keys) {
        const platform::RemoteValue v = config.GetValue(k);
        (void)v.AsLong();
        (void)v.AsDouble();
        (void)v.AsBool();
    }
    return 0;
}

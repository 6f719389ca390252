/*
 * Resolves one term through the assigned language source, or the platform's when none is set, and
 * logs its text or a fixed line for a miss.
 */
#include "devtools/LocalizationKeyTest.h"

#include "engine/util/Log.h"
#include "platform/Platform.h"

void LocalizationKeyTest::GetLocalized(const std::string& key) {
    const platform::Localization& source = lsa ? *lsa : platform::Platform::Localization();
    const std::optional<std::string> text = source.Find(key);
    if (!text) {
        engine::Log::Info("Null term");
        return;
    }
    // The terms carry no description.
    engine::Log::Info("Term " + key + ", Description , string: " + *text);
}

// The localisation files: the input stands for languages.json (even lengths) or for the
// English terms (odd), the other file being a small valid one; every language is then chosen
// and every term looked up.
#include "FuzzTarget.h"
#include "TempFolder.h"
#include "platform/JsonRecord.h"
#include "platform/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string dir = fuzz::TempFolder() + "/design";
    const std::string text = fuzz::Text(data, size);
    const bool languages = size % 2 == 0;
    fuzz::WriteFile(
        dir + "/localisation/languages.json",
        languages ? text : R"([{"name": "English", "code": "en"}, {"name": "Testish", "code": "tt"}])");
    fuzz::WriteFile(dir + "/localisation/English.json",
                    languages ? R"({"PLAY": "Play", "N": "{0} left"})" : text);
    fuzz::WriteFile(dir + "/localisation/Testish.json", R"({"PLAY": "Plai"})");
    platform::Localization l(dir);
    std::vector<std::string> terms = {"PLAY", "N", ""};
    if (auto parsed = platform::ParseJson(text, "fuzz"); parsed && parsed->is_object())
        for (auto it = parsed->begin(); it != parsed->end() && terms.size() < 64; ++it)
            terms.push_back(it.key());
    for (const std::string& name : l.LanguageNames()) {
        l.SetLanguage(name);
        (void)l.CurrentLanguageCode();
        (void)l.CurrentLanguageIndex();
        for (const std::string& t : terms) (void)l.Get(t);
    }
    return 0;
}

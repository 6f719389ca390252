// The design-data JSON reader and the records' readers: the input is one design-data file's
// text, loaded through the registry with every game type registered.
#include <map>

#include "FuzzTarget.h"
#include "assembly/GameData.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/JsonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    static const char* kFiles[] = {"sprites.json",        "audio.json",           "items.json",
                                   "stages.json",         "klonders.json",        "quality.json",
                                   "settings.json",       "effects.json",         "sounds.json",
                                   "animation/fuzz.json", "combat/fighters.json", "combat/movements.json",
                                   "combat/knockup.json", "combat/burst.json",    "curves/fuzz.json"};
    engine::DataErrors errors;
    engine::JsonData::Parse(text, "fuzz.json", errors);
    // A first line "// name" picks the file the text stands for (a comment to the parser), else
    // its length does; the others stay empty objects.
    std::size_t pick = size % std::size(kFiles);
    if (text.rfind("// ", 0) == 0) {
        const std::string name = text.substr(3, text.find('\n') - 3);
        for (std::size_t i = 0; i < std::size(kFiles); ++i)
            if (name == kFiles[i]) pick = i;
    }
    std::map<std::string, std::string> files;
    for (std::size_t i = 0; i < std::size(kFiles); ++i) files[kFiles[i]] = i == pick ? text : "{}";
    engine::DataRegistry registry;
    GameData::RegisterTypes(registry);
    registry.LoadFromTexts(files);
    return 0;
}

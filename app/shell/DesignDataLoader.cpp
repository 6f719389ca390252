#include "shell/DesignDataLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "assembly/GameData.h"
#include "assembly/scenes/SceneData.h"
#include "core/items/ItemCatalogue.h"
#include "core/settings/GlobalSettings.h"
#include "engine/data/DataErrors.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/data/JsonData.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/util/Log.h"
#include "ui/screens/QualitySettingsScreen.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Files and folders the registry reads (see RegisterTypes), and the files read by the game's own
// loaders below. Anything else is only parsed.
const std::set<std::string> kRegistrySources = {"sprites.json",
                                                "audio.json",
                                                "sounds.json",
                                                "effects.json",
                                                "combat/flair.json",
                                                "combat/burst.json",
                                                "combat/hit_sparks.json",
                                                "combat/damage_text.json",
                                                "combat/fighters.json",
                                                "combat/action_clips.json",
                                                "combat/movements.json",
                                                "combat/knockup.json",
                                                "combat/projectiles.json"};
const std::set<std::string> kRegistryFolders = {"animation", "curves"};
const std::set<std::string> kOwnLoaders = {"settings.json", "quality.json",  "items.json",
                                           "stages.json",   "klonders.json", "localisation/languages.json"};

bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

void Problem(const std::string& line) {
    engine::Log::Error(line);
}

// Sprite ids named by the game's own files must exist.
void CheckSprite(const engine::DataRegistry& registry, const std::string& file, const std::string& record,
                 const std::string& field, const std::string& id) {
    if (id.empty() || engine::SpriteRegistry::Find(id, registry)) return;
    engine::DataError e{file, record, field, "no sprite \"" + id + "\" in sprites.json"};
    Problem(e.ToString());
}

void CheckSettings(const std::string& dir, const engine::DataRegistry& registry) {
    GlobalSettingsValues values;
    if (!values.LoadFromFile(dir + "/settings.json")) return;  // its loader logged why
    const std::pair<const char*, const std::string*> icons[] = {
        {"invulnerableStatusIcon", &values.invulnerableStatusIconId},
        {"sturdy1StatusIcon", &values.sturdy1StatusIconId},
        {"sturdy2StatusIcon", &values.sturdy2StatusIconId},
        {"fragmentArmorStatusIcon", &values.fragmentArmorStatusIconId},
    };
    for (auto& [field, id] : icons) CheckSprite(registry, "settings.json", "settings", field, *id);
}

// Items, stages and klonders (their loader checks the item ids they name), then their sprites.
void CheckSceneData(const std::string& dir, const engine::DataRegistry& registry) {
    SceneData data;
    data.Load(dir);  // logs every problem
    for (const auto& item : data.items.Items())
        CheckSprite(registry, "items.json", "item " + std::to_string(item->id), "icon", item->icon);
    for (const auto& k : data.klonders)
        CheckSprite(registry, "klonders.json", "klonder " + std::to_string(k->data.id), "largePortrait",
                    k->largePortrait);
}

// Every enabled language has its terms file, and every terms file is an object of strings.
void CheckLocalisation(const std::string& dir, const std::vector<std::string>& files) {
    const std::string listName = "localisation/languages.json";
    engine::DataErrors errors;
    auto list = engine::JsonData::ReadFile(dir + "/" + listName, listName, errors);
    for (auto& e : errors.All()) Problem(e.ToString());
    if (!list) return;
    if (!list->is_array()) {
        Problem(engine::DataError{listName, "", "", "expected an array of languages"}.ToString());
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& lang = (*list)[i];
        const std::string record = "languages[" + std::to_string(i) + "]";
        if (!lang.is_object() || !lang.contains("name") || !lang["name"].is_string()) {
            Problem(engine::DataError{listName, record, "name", "expected a language name"}.ToString());
            continue;
        }
        const bool enabled =
            !lang.contains("enabled") || (lang["enabled"].is_boolean() && lang["enabled"].get<bool>());
        const std::string termsFile = "localisation/" + lang["name"].get<std::string>() + ".json";
        if (enabled && std::find(files.begin(), files.end(), termsFile) == files.end())
            Problem(engine::DataError{listName, lang["name"].get<std::string>(), "name",
                                      "no terms file " + termsFile}
                        .ToString());
    }
    for (const std::string& f : files) {
        if (f.rfind("localisation/", 0) != 0 || f == listName) continue;
        engine::DataErrors e;
        auto terms = engine::JsonData::ReadFile(dir + "/" + f, f, e);
        for (auto& err : e.All()) Problem(err.ToString());
        if (!terms) continue;
        if (!terms->is_object()) {
            Problem(engine::DataError{f, "", "", "expected an object of terms"}.ToString());
            continue;
        }
        for (auto it = terms->begin(); it != terms->end(); ++it)
            if (!it.value().is_string() && !it.value().is_null())
                Problem(engine::DataError{f, it.key(), "", "a term's text must be a string"}.ToString());
    }
}

std::vector<std::string> JsonFilesUnder(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        out.push_back(fs::relative(it->path(), dir).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

void DesignDataLoader::RegisterTypes(engine::DataRegistry& registry) {
    GameData::RegisterTypes(registry);
}

DesignDataLoader::Result DesignDataLoader::LoadAll(const std::string& dataDir,
                                                   engine::DataRegistry& registry) {
    Result result;
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) result.problems.push_back(e.message);
    });

    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        Problem("design data: no folder " + dataDir);
        engine::Log::RemoveSink(sink);
        return result;
    }
    result.files = JsonFilesUnder(dataDir);

    RegisterTypes(registry);
    registry.Load(dataDir);  // logs every complaint
    GameData::Apply(registry);

    CheckSettings(dataDir, registry);
    const std::size_t before = result.problems.size();
    if (!QualitySettingsScreen::LoadLevels(dataDir + "/quality.json") && result.problems.size() == before)
        Problem("quality.json: not taken; the built-in quality levels stay");
    CheckSceneData(dataDir, registry);
    CheckLocalisation(dataDir, result.files);

    for (const std::string& f : result.files) {
        const std::string top = f.substr(0, f.find('/'));
        if (kRegistrySources.count(f) || kRegistryFolders.count(top) || kOwnLoaders.count(f) ||
            top == "localisation")
            continue;
        std::string text;
        engine::DataErrors errors;
        if (!ReadText(dataDir + "/" + f, text))
            Problem(f + ": cannot read the file");
        else
            engine::JsonData::Parse(text, f, errors);
        for (auto& e : errors.All()) Problem(e.ToString());
    }

    engine::Log::RemoveSink(sink);
    return result;
}

}  // namespace app

/*
 * Reads the cheat bindings from one design data file into chord and button records held by the
 * registry. Register must run before the data is loaded; Chords and Buttons then fetch the records
 * under the same type names. Bad key and action names are reported during parsing.
 */
#include "devtools/CheatsData.h"

#include "devtools/CheatMenu.h"
#include "engine/data/DataRegistry.h"

namespace {

constexpr const char* kFile = "devtools/cheats.json";
constexpr const char* kChord = "cheatChord";
constexpr const char* kButton = "cheatButton";

bool IsCheatAction(const std::string& name) {
    // Looks the name up in CheatMenu's method table, so a new cheat must be listed in
    // KLONDERS_METHODS before the data can name it.
    return CheatMenu::StaticMethods().Find(name) != nullptr;
}

CheatChordData ParseChord(engine::DataReader& r) {
    CheatChordData chord;
    chord.id = r.RecordId();
    const std::vector<std::string> names = r.StringList("keys");
    if (names.empty())
        r.Error("keys", "a chord needs at least one key; an empty one would fire on every frame");
    // File order is kept because ChordFires treats the last key as the one pressed. An unknown
    // name is reported and left out, while the other keys are still stored.
    for (const std::string& name : names) {
        if (auto key = engine::KeyCodeFromName(name))
            chord.keys.push_back(*key);
        else
            r.Error("keys", "\"" + name + "\" is not a key name");
    }
    chord.actions = r.StringList("actions", 1);
    for (const std::string& action : chord.actions)
        if (!IsCheatAction(action)) r.Error("actions", "\"" + action + "\" is not a cheat action");
    return chord;
}

CheatButtonData ParseButton(engine::DataReader& r) {
    CheatButtonData button;
    button.id = r.RecordId();
    button.label = r.String("label");
    button.action = r.String("action");
    if (!button.action.empty() && !IsCheatAction(button.action))
        r.Error("action", "\"" + button.action + "\" is not a cheat action");
    // The index of the matched name is cast to the enum, so this list must stay in the order of
    // Panel: "ingame" is 0, "mainMenu" is 1. The fallback of 1 agrees with the field's default.
    button.panel = static_cast<CheatButtonData::Panel>(r.OptEnum("panel", {"ingame", "mainMenu"}, 1));
    return button;
}

}  // namespace

void CheatsData::Register(engine::DataRegistry& registry) {
    registry.RegisterType<CheatChordData>(kChord, kFile, "chords", ParseChord);
    registry.RegisterType<CheatButtonData>(kButton, kFile, "buttons", ParseButton);
}

std::vector<const CheatChordData*> CheatsData::Chords(const engine::DataRegistry& registry) {
    return registry.All<CheatChordData>(kChord);
}

std::vector<const CheatButtonData*> CheatsData::Buttons(const engine::DataRegistry& registry) {
    return registry.All<CheatButtonData>(kButton);
}

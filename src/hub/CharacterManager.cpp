/*
 * Holds the klonder roster and answers questions about it by roster index. Three handlers joined
 * at static initialization reload the records after an import or a saved-state reload, or refresh
 * the hub badge when item counts change. They reach the manager through the shared instance, which
 * Awake claims and Start checks before loading. Indexes read back from the store pass through
 * CheckedIndex, so callers get a position inside the roster or the fallback they named.
 */
#include "hub/CharacterManager.h"

#include <algorithm>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "engine/util/Log.h"
#include "hub/OverworldMenu.h"
#include "progression/DispatchSystem.h"
#include "services/PlayFabDataManager.h"

engine::FirstInstance<CharacterManager> CharacterManager::instance;

namespace {

// An import of klonder records: the roster reloads.
const auto kCharactersImportJoined = PlayFabDataManager::CharactersImported().Add([] {
    // The handler is joined before a manager need exist, so it looks the instance up when it runs.
    if (CharacterManager::instance) CharacterManager::instance->LoadCharactersData();
});

const bool kReloadRegistered = SavedStateReload::Register("CharacterManager", [] {
    if (CharacterManager::instance) {
        // The records are reloaded before the badge is judged from them.
        CharacterManager::instance->LoadCharactersData();
        CharacterManager::instance->CheckKlonderNotif();
    }
});

// A changed count may make a klonder upgradable.
const Inventory::Notice::Id kInventoryJoined = Inventory::ItemsChanged().Add([] {
    if (CharacterManager::instance) CharacterManager::instance->CheckKlonderNotif();
});

}  // namespace

void CharacterManager::Awake() {
    instance.Keep(this);
}

void CharacterManager::Start() {
    // A copy that did not become the kept instance leaves the loading to the one that did.
    if (instance.get() != this) return;
    LoadCharactersData();
    CheckKlonderNotif();
}

void CharacterManager::LoadCharactersData() {
    for (CharacterSelectData* character : characters)
        if (character) character->LoadData();
}

void CharacterManager::CheckKlonderNotif() {
    if (!OverworldMenu::instance) return;
    bool any = false;
    // Null entries are skipped here and in the other loops, yet keep their place, because
    // positions are what saved records refer to.
    for (const auto* character : characters)
        if (character && character->HasNotif()) any = true;
    OverworldMenu::instance->ShowKlonderNotif(any);
}

int CharacterManager::GetCharacterIndex(const CharacterSelectData* characterData) const {
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] == characterData) return static_cast<int>(i);
    return -1;
}

int CharacterManager::GetHighestCharacterLevel() const {
    int highest = 1;
    for (const auto* character : characters)
        if (character) highest = std::max(highest, character->data.currentLevel);
    return highest;
}

// The dispatch lookup takes the roster index i, not the position in the list being built; the two
// differ once an entry has been left out.
std::vector<CharacterSelectData*> CharacterManager::GetCharacterListForDispatch() const {
    std::vector<CharacterSelectData*> list;
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] && characters[i]->data.unlocked &&
            !DispatchSystem::GetCharacterDispatchInfo(static_cast<int>(i)))
            list.push_back(characters[i]);
    return list;
}

int CharacterManager::CheckedIndex(int storedIndex, const std::string& key, int fallback) const {
    // In a roster of 12, a stored 11 is returned as it is, while 12 or -1 logs a warning and gives
    // the fallback. The fallback itself is not checked: with an empty roster the default 0 is
    // returned, and GetCharacter then answers null.
    if (storedIndex >= 0 && static_cast<std::size_t>(storedIndex) < characters.size()) return storedIndex;
    engine::Log::Warning("CharacterManager: \"" + key + "\" holds roster index " +
                         std::to_string(storedIndex) + ", outside the roster of " +
                         std::to_string(characters.size()) + "; reading " + std::to_string(fallback));
    return fallback;
}

int CharacterManager::GetGlobalCharacterLoadOut() const {
    return CheckedIndex(DataManager::GetGlobalCharacterLoadOut(), "STAGEGLOBAL_CHARACTER");
}

std::vector<int> CharacterManager::GetTeamCharacterIndexes() const {
    std::vector<int> indexes = DataManager::GetTeamCharacterIndexes();
    // -1 is an empty slot; a slot holding a klonder that is not there reads as empty too.
    for (int& index : indexes)
        if (index != kEmptySlot) index = CheckedIndex(index, DataManager::TEAM_CHARACTER_KEY, kEmptySlot);
    return indexes;
}

CharacterSelectData* CharacterManager::GetCharacter(int rosterIndex) const {
    if (rosterIndex < 0 || static_cast<std::size_t>(rosterIndex) >= characters.size()) return nullptr;
    return characters[static_cast<std::size_t>(rosterIndex)];
}

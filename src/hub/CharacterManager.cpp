#include "hub/CharacterManager.h"

#include "hub/CharacterSelectData.h"
#include "hub/OverworldMenu.h"

engine::FirstInstance<CharacterManager> CharacterManager::instance;

void CharacterManager::Awake() {
    instance.Keep(this);
}

void CharacterManager::CheckKlonderNotif() {
    if (!OverworldMenu::instance) return;
    bool any = false;
    for (const auto* character : characters)
        if (character && character->HasNotif()) any = true;
    OverworldMenu::instance->klondersNotif = any;
}

int CharacterManager::GetCharacterIndex(const CharacterSelectData* characterData) const {
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (characters[i] == characterData) return static_cast<int>(i);
    return -1;
}

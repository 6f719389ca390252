/*
 * Keeps a small team as pointers into the klonder roster and shows it in slot images and carousel
 * marks. Awake fills the carousel from the roster, then Start turns the stored positions back into
 * pointers and refreshes the slots. Tapping a slot sets currentSelectedSlot, which decides where
 * the next pick from the carousel goes. A pick changes teamCharacters first and then redraws both
 * views from it. Play stores the team as positions and passes the pointers on to GameManager.
 * Slots and entries reach the manager through its static instance and do nothing to it when there
 * is none.
 */
#include "hub/TeamSelectManager.h"

#include <algorithm>
#include <string>

#include "core/rules/WeaknessTriangle.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfoMenu.h"
#include "ui/widgets/ScalingScrollView.h"

engine::NewestInstance<TeamSelectManager> TeamSelectManager::instance;

void TeamCharacterSlot::SetSelectingSlot() {
    if (TeamSelectManager::instance) TeamSelectManager::instance->SetSelectingCharacter(slotIndex);
}

// The image object is switched off for an empty slot, so filling the slot has to switch it on
// again as well as set the sprite.
void TeamCharacterSlot::SetData(const CharacterSelectData* data) {
    if (!data) {
        SetDefault();
        return;
    }
    if (!image) return;
    image->SetSprite(engine::SpriteRegistry::Find(data->largePortrait));
    image->gameObject()->SetActive(true);
}

void TeamCharacterSlot::SetDefault() {
    if (!image) return;
    image->SetSprite(nullptr);
    image->gameObject()->SetActive(false);
}

// Null both for no record and for a record of another kind; SetDataToUI logs an error only for the
// second.
const CharacterSelectData* CharacterContent::characterData() const {
    return dynamic_cast<const CharacterSelectData*>(data);
}

void CharacterContent::SetDataToUI() {
    const CharacterSelectData* k = characterData();
    if (!k) {
        if (data) engine::Log::Error("CharacterContent: its record is not a klonder");
        return;
    }
    if (portrait) portrait->SetSprite(engine::SpriteRegistry::Find(k->miniPortrait));
    if (lockObject) lockObject->SetActive(!k->data.unlocked);
    const engine::Color color = WeaknessTriangle::ElementToColor(k->Element());
    if (border) border->SetColor(color);
    if (entryBG) entryBG->SetColor(color);
    if (triangleIcon) triangleIcon->SetSprite(WeaknessTriangle::GetIcon(k->Element()));
}

void TeamSelectContent::SetDataToUI() {
    CharacterContent::SetDataToUI();
    SetTeamSlotIdentifier();
}

// Mark i stands for team slot i, and klonders are compared by pointer. The characterData() test
// keeps an entry without a record from matching an empty slot, since both would be null. Without a
// manager each mark goes off.
void TeamSelectContent::SetTeamSlotIdentifier() {
    const TeamSelectManager* manager = TeamSelectManager::instance.get();
    for (std::size_t i = 0; i < selectedIdentifiers.size(); ++i) {
        if (!selectedIdentifiers[i]) continue;
        const bool sits = manager && i < manager->teamCharacters.size() && characterData() &&
                          manager->teamCharacters[i] == characterData();
        selectedIdentifiers[i]->SetActive(sits);
    }
}

void TeamSelectContent::OnContentOnCenter() {
    // Only switches the button on; hiding it is left to OnContentUncenter.
    if (selectButton && characterData() && characterData()->data.unlocked) selectButton->SetActive(true);
}

void TeamSelectContent::OnContentUncenter() {
    if (selectButton) selectButton->SetActive(false);
}

void TeamSelectContent::SelectCharacter() {
    // The team holds non-const pointers because GameManager's selection takes them that way, hence
    // the cast.
    if (TeamSelectManager::instance && characterData())
        TeamSelectManager::instance->SelectCharacterData(const_cast<CharacterSelectData*>(characterData()));
}

void TeamSelectManager::Awake() {
    instance.Claim(this);
    // Filled here rather than in Start, because LoadSavedTeam focuses an entry by its roster
    // position and needs the same order in the carousel.
    if (scrollView) {
        scrollView->data.clear();
        for (CharacterSelectData* k : charactersData) scrollView->data.push_back(k);
    }
}

void TeamSelectManager::OnDestroy() {
    instance.Release(this);
}

void TeamSelectManager::Start() {
    LoadSavedTeam();
    UpdateTeamSlots();
    SetOutlinePosition();
    if (hidesOnStart) CloseMenu();
}

void TeamSelectManager::LoadSavedTeam() {
    const std::vector<int> stored = DataManager::GetTeamCharacterIndexes();
    // Starts from kSlots empty slots, so anything skipped below leaves its slot null and surplus
    // stored positions are ignored.
    teamCharacters.assign(kSlots, nullptr);
    for (std::size_t i = 0; i < stored.size() && i < teamCharacters.size(); ++i) {
        const int position = stored[i];
        // An empty slot is a normal stored value, so it is passed over before the range check that
        // would log it.
        if (position == CharacterManager::kEmptySlot) continue;
        if (position < 0 || position >= static_cast<int>(charactersData.size())) {
            engine::Log::Warning("TeamSelectManager: \"TEAM\" slot " + std::to_string(i) +
                                 " holds position " + std::to_string(position) +
                                 ", outside the klonders; the slot is empty");
            continue;
        }
        CharacterSelectData* k = charactersData[static_cast<std::size_t>(position)];
        if (k && k->data.unlocked) teamCharacters[i] = k;
    }
    // Checks the range but not the lock: a first position holding a locked klonder still gets the
    // focus while its slot stays empty. An empty first slot is negative and leaves the focus
    // alone.
    if (scrollView && !stored.empty() && stored.front() >= 0 &&
        stored.front() < static_cast<int>(charactersData.size()))
        scrollView->SetFocus(stored.front());
}

void TeamSelectManager::ShowMenu() {
    if (!instance) return;
    // Each opening starts with slot 0 as the target of the next pick.
    instance->SetSelectingCharacter(0);
    if (instance->panel) instance->panel->SetActive(true);
}

void TeamSelectManager::CloseMenu() {
    if (instance && instance->panel) instance->panel->SetActive(false);
}

void TeamSelectManager::SetSelectingCharacter(int index) {
    // Stored unchecked; SetOutlinePosition and SelectCharacterData test the range before they
    // index with it.
    currentSelectedSlot = index;
    SetOutlinePosition();
}

void TeamSelectManager::SetOutlinePosition() {
    if (!selectedSlotOutline || currentSelectedSlot < 0 ||
        currentSelectedSlot >= static_cast<int>(teamSlots.size()))
        return;
    const TeamCharacterSlot* slot = teamSlots[static_cast<std::size_t>(currentSelectedSlot)].get();
    if (slot && slot->rectTransform)
        selectedSlotOutline->SetAnchoredPosition(slot->rectTransform->anchoredPosition());
    selectedSlotOutline->gameObject()->SetActive(true);
}

// Puts the klonder into the current slot without letting it sit twice. With A in slot 0, B in slot
// 1 and slot 0 current, picking B finds it in slot 1, moves A there and gives B, A. Picking C
// instead finds no slot, so A just leaves the team. Both lookups must come before the writes,
// which would otherwise lose the replaced klonder.
void TeamSelectManager::SelectCharacterData(CharacterSelectData* data) {
    if (currentSelectedSlot < 0 || currentSelectedSlot >= static_cast<int>(teamCharacters.size())) return;
    CharacterSelectData* previous = teamCharacters[static_cast<std::size_t>(currentSelectedSlot)];
    const int sitting = GetTeamSlot(data);
    if (sitting >= 0 && sitting != currentSelectedSlot)
        teamCharacters[static_cast<std::size_t>(sitting)] = previous;
    teamCharacters[static_cast<std::size_t>(currentSelectedSlot)] = data;
    UpdateTeamSlots();
    UpdateSelectionIdentifier();
}

// Clears the first match and returns its slot, or -1. Only the list changes; the images and marks
// follow when UpdateTeamSlots and UpdateSelectionIdentifier run.
int TeamSelectManager::TryRemoveFromTeam(const CharacterSelectData* data) {
    for (std::size_t i = 0; i < teamCharacters.size(); ++i)
        if (teamCharacters[i] == data) {
            teamCharacters[i] = nullptr;
            return static_cast<int>(i);
        }
    return -1;
}

int TeamSelectManager::GetTeamSlot(const CharacterSelectData* data) const {
    int slot = -1;
    // Null gives -1 instead of matching an empty slot.
    for (std::size_t i = 0; i < teamCharacters.size(); ++i)
        if (data && teamCharacters[i] == data) slot = static_cast<int>(i);
    return slot;
}

void TeamSelectManager::UpdateTeamSlots() {
    // A slot image beyond the team's length is shown empty.
    for (std::size_t i = 0; i < teamSlots.size(); ++i)
        if (teamSlots[i]) teamSlots[i]->SetData(i < teamCharacters.size() ? teamCharacters[i] : nullptr);
}

void TeamSelectManager::UpdateSelectionIdentifier() {
    if (!scrollView) return;
    // Entries of other content types carry no team marks and are skipped.
    for (auto& entry : scrollView->entries)
        if (auto* content = dynamic_cast<TeamSelectContent*>(entry.get())) content->SetTeamSlotIdentifier();
}

int TeamSelectManager::PositionOf(const CharacterSelectData* data) const {
    if (!data) return CharacterManager::kEmptySlot;
    const auto it = std::find(charactersData.begin(), charactersData.end(), data);
    return it == charactersData.end() ? CharacterManager::kEmptySlot
                                      : static_cast<int>(it - charactersData.begin());
}

// Writes one position per slot, empty ones included, so that the index in the stored list stays
// the slot number. An empty slot 0 with roster position 4 in slot 1 is stored as -1, 4.
void TeamSelectManager::SaveTeam() {
    std::vector<int> positions;
    for (const CharacterSelectData* k : teamCharacters) positions.push_back(PositionOf(k));
    DataManager::SaveTeamCharacterIndexes(positions);
}

void TeamSelectManager::Play() {
    SaveTeam();
    GameManager::CreateInstance();
    if (GameManager::instance) {
        std::vector<CharacterSelectData*>& selected = GameManager::instance->selectedCharactersData;
        // Grows a short selection but never shrinks a longer one; entries after the first two keep
        // their values.
        if (selected.size() < kSlots) selected.resize(kSlots, nullptr);
        selected[0] = teamCharacters[0];
        selected[1] = teamCharacters.size() > 1 ? teamCharacters[1] : nullptr;
    }
    StageSelect::StageInfoMenu::Play();
}

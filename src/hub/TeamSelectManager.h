#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "ui/widgets/ScalingContent.h"

class CharacterSelectData;
class ScalingScrollView;
namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class TeamSelectManager;

// One team slot of the picker: the klonder's large portrait, or nothing.
class TeamCharacterSlot : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    int slotIndex = 0;
    engine::Ref<engine::RectTransform> rectTransform;

    // Makes this the slot the next pick goes into.
    void SetSelectingSlot();
    void SetData(const CharacterSelectData* data);
    void SetDefault();

    KLONDERS_METHODS(TeamCharacterSlot, engine::Component,
                     {"SetSelectingSlot", &TeamCharacterSlot::SetSelectingSlot})
};

// A klonder as an entry of a focus carousel: its portrait (also while locked) and lock, its
// element's icon, and its border and background in the element's colour. Its record must be a
// CharacterSelectData (another kind shows nothing).
class CharacterContent : public ScalingContent {
public:
    engine::Ref<engine::Image> portrait, triangleIcon, border, entryBG;
    engine::Ref<engine::GameObject> lockObject;

    const CharacterSelectData* characterData() const;
    void SetDataToUI() override;
    void OnContentOnCenter() override {}
};

// An entry of the team picker's carousel: a klonder as above, the select button while centred and
// unlocked, and a mark for each team slot it sits in.
class TeamSelectContent : public CharacterContent {
public:
    engine::Ref<engine::GameObject> selectButton;
    std::vector<engine::Ref<engine::GameObject>> selectedIdentifiers;  // one per team slot

    void SetDataToUI() override;
    void OnContentOnCenter() override;
    void OnContentUncenter() override;
    void SetTeamSlotIdentifier();
    void SelectCharacter();

    KLONDERS_METHODS(TeamSelectContent, CharacterContent,
                     {"SelectCharacter", &TeamSelectContent::SelectCharacter})
};

// The two-slot team picker of the older stage flow, stored under "TEAM" (roster positions, -1 for
// an empty slot). Picking a klonder that sits in the other slot swaps the two.
class TeamSelectManager : public engine::Component {
public:
    static constexpr int kSlots = 2;
    static engine::NewestInstance<TeamSelectManager> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<ScalingScrollView> scrollView;
    engine::Ref<engine::RectTransform> selectedSlotOutline;
    std::vector<CharacterSelectData*> teamCharacters = std::vector<CharacterSelectData*>(kSlots, nullptr);
    int currentSelectedSlot = 0;
    std::vector<engine::Ref<TeamCharacterSlot>> teamSlots;
    std::vector<CharacterSelectData*> charactersData;  // the klonders offered, in roster order
    bool hidesOnStart = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    // The stored team: each stored position that holds an unlocked klonder fills its slot (a
    // position outside the list reads as empty, with a log line); the carousel focuses the
    // first stored position.
    void LoadSavedTeam();
    static void ShowMenu();
    static void CloseMenu();
    void SetSelectingCharacter(int index);
    void SetOutlinePosition();
    void SelectCharacterData(CharacterSelectData* data);
    int TryRemoveFromTeam(const CharacterSelectData* data);
    int GetTeamSlot(const CharacterSelectData* data) const;
    void UpdateTeamSlots();
    void UpdateSelectionIdentifier();
    void SaveTeam();
    // Saves the team and hands both slots to GameManager; the older flow starts nothing.
    void Play();

    KLONDERS_METHODS(TeamSelectManager, engine::Component, {"Play", &TeamSelectManager::Play},
                     {"SaveTeam", &TeamSelectManager::SaveTeam})

private:
    int PositionOf(const CharacterSelectData* data) const;
};

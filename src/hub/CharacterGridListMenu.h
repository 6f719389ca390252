#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterButton;
class CharacterScreenNew;
class LoopingScrollViewController;
namespace engine {
class ClipPlayer;
class RectTransform;
}  // namespace engine

// One row of the klonder grid: its tiles and their entrance animations (each a child of its
// tile); a tile without a klonder has no animation entry, so the entrance skips it.
class CharacterScreenSlotItem : public engine::Component {
public:
    std::vector<engine::Ref<engine::ClipPlayer>> animations;
    std::vector<engine::Ref<CharacterButton>> characterButtons;
};

// The roster as a grid of klonder tiles on a looping scroll view: characterPerSlot tiles a row,
// row r showing roster klonders r * characterPerSlot onwards. Scrolling refills the row rect that
// moves to the top or the bottom, so no tile is ever made while scrolling. The roster grid, the
// quick picker and the dispatch picker each have one.
class CharacterGridListMenu : public engine::Component {
public:
    engine::Ref<LoopingScrollViewController> loopingScrollViewController;
    // The roster grid's staged entrance; the pickers have none and show their rows at once.
    engine::Ref<CharacterScreenNew> characterScreenNew;
    int characterPerSlot = 3;
    int usedSlotsCount = 0;  // rows in use

    // Sizes the view and the entrance to the roster and fills the row rects; the view's Start
    // runs after (the builder sizes it as well).
    void Start() override;
    // Redraws every tile that shows a klonder (the screens call it as they open).
    void UpdateCharacterButtons();
    // Bound to the looping view's shift events.
    void OnItemShiftToTop();
    void OnItemShiftToBot();

private:
    void FillRow(engine::RectTransform* rowRect, int dataRow, bool findAnimations);
};

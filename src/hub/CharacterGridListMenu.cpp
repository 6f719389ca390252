/*
 * Spreads the klonder roster over the rows of a looping scroll list, which has a limited set of
 * row objects. Start joins the scroller's two shift events, works out the number of rows and fills
 * the first ones. From then on, a row that moves to the top or bottom is filled again for the data
 * row the scroller names. FillRow does the binding in both cases, and the tiles paint themselves
 * through CharacterButton.
 */
#include "hub/CharacterGridListMenu.h"

#include <algorithm>
#include <cstddef>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "hub/CharacterButton.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterScreenNew.h"
#include "ui/widgets/LoopingScrollViewController.h"

namespace {

// Returns a reference, so the empty roster has to be a static object; a temporary would be gone
// before the caller could read it.
const std::vector<CharacterSelectData*>& Roster() {
    static const std::vector<CharacterSelectData*> none;
    return CharacterManager::instance ? CharacterManager::instance->characters : none;
}

CharacterScreenSlotItem* RowOf(engine::RectTransform* rect) {
    return rect ? rect->gameObject()->GetComponent<CharacterScreenSlotItem>() : nullptr;
}

}  // namespace

void CharacterGridListMenu::Start() {
    if (loopingScrollViewController) {
        // The listeners hold this Ref and test it before each call, instead of using a bare
        // `this`.
        engine::Ref<CharacterGridListMenu> self(this);
        loopingScrollViewController->OnItemShiftToTop.AddListener([self] {
            if (self) self->OnItemShiftToTop();
        });
        loopingScrollViewController->OnItemShiftToBot.AddListener([self] {
            if (self) self->OnItemShiftToBot();
        });
    }
    // At least 1, because the row count below divides by it.
    const int perRow = std::max(1, characterPerSlot);
    const int size = static_cast<int>(Roster().size());
    // Rounds up so that a partly filled last row counts: 10 klonders at 4 per row give (10 + 3) /
    // 4 = 3 rows, and an empty roster gives 0.
    const int rows = (size + perRow - 1) / perRow;
    usedSlotsCount = rows;
    if (loopingScrollViewController) loopingScrollViewController->itemCount = rows;
    if (characterScreenNew) {
        characterScreenNew->SetAnimatedSlotsCount(rows);
        characterScreenNew->SetUsedSlots(rows);
    }
    if (!loopingScrollViewController) return;
    const auto& rects = loopingScrollViewController->slots;
    // At this point slot i shows data row i. The loop stops at the shorter of rows and slots;
    // further rows appear through the shift events.
    for (int i = 0; i < usedSlotsCount && i < static_cast<int>(rects.size()); ++i)
        FillRow(rects[static_cast<std::size_t>(i)].get(), i, false);
}

// Binds one row object to a data row. With 10 klonders at 4 per row, data row 2 starts at k = 8:
// its first two tiles show klonders 8 and 9, and the other two are hidden because 10 and 11 are
// past the roster.
void CharacterGridListMenu::FillRow(engine::RectTransform* rowRect, int dataRow, bool findAnimations) {
    CharacterScreenSlotItem* row = RowOf(rowRect);
    if (!row) return;
    const auto& roster = Roster();
    const int perRow = std::max(1, characterPerSlot);
    for (int j = 0; j < static_cast<int>(row->characterButtons.size()) && j < perRow; ++j) {
        CharacterButton* tile = row->characterButtons[static_cast<std::size_t>(j)].get();
        if (!tile) continue;
        // Must come before `entry` is taken, since growing the vector can move its elements and
        // leave the reference dangling.
        if (row->animations.size() <= static_cast<std::size_t>(j)) row->animations.resize(j + 1);
        auto& entry = row->animations[static_cast<std::size_t>(j)];
        const int k = dataRow * perRow + j;
        if (k >= 0 && k < static_cast<int>(roster.size())) {
            tile->SetData(roster[static_cast<std::size_t>(k)]);
            // Without `findAnimations`, the entry of a shown tile keeps what it held.
            if (findAnimations) entry = tile->gameObject()->GetComponentInChildren<engine::ClipPlayer>(true);
            tile->gameObject()->SetActive(true);
        } else {
            tile->gameObject()->SetActive(false);
            // Cleared with the hidden tile, so the row does not keep the clip of a klonder it no
            // longer shows.
            entry.reset();
        }
    }
}

// Repaints through UpdateDisplay, so a tile keeps the klonder its last FillRow gave it. Nothing is
// rebound, shown or hidden here.
void CharacterGridListMenu::UpdateCharacterButtons() {
    if (!loopingScrollViewController) return;
    const auto& rects = loopingScrollViewController->slots;
    const int size = static_cast<int>(Roster().size());
    for (int i = 0; i < usedSlotsCount && i < static_cast<int>(rects.size()); ++i) {
        CharacterScreenSlotItem* row = RowOf(rects[static_cast<std::size_t>(i)].get());
        if (!row) continue;
        for (int j = 0; j < characterPerSlot && j < static_cast<int>(row->characterButtons.size()); ++j) {
            CharacterButton* tile = row->characterButtons[static_cast<std::size_t>(j)].get();
            if (tile && i * characterPerSlot + j < size) tile->UpdateDisplay();
        }
    }
}

// Takes the row object and its index together, so the scroller must have updated both before it
// raises the event.
void CharacterGridListMenu::OnItemShiftToTop() {
    if (loopingScrollViewController)
        FillRow(loopingScrollViewController->GetTopRect(), loopingScrollViewController->topIndex, true);
}

// The same for the other end: a botIndex of 6 at 4 per row fills the row from klonder 24 on.
void CharacterGridListMenu::OnItemShiftToBot() {
    if (loopingScrollViewController)
        FillRow(loopingScrollViewController->GetBotRect(), loopingScrollViewController->botIndex, true);
}

/*
 * Plays the klonder grid's entrance and handles its back button. Enabling hides the rows and their
 * animated tiles, then a coroutine reveals the rows from the last child to the first: the leading
 * ones tile by tile, the remaining used ones at once. The two slot counts set from outside decide
 * which rows belong to which group, and timeDelay scales all the waits.
 */
#include "hub/CharacterScreenNew.h"

#include <algorithm>

#include "core/settings/LocalizationTermConstants.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hub/CharacterGridListMenu.h"
#include "hub/CharacterScreenMenu.h"
#include "hub/MainMenuHeader.h"
#include "ui/screens/Back.h"

namespace {

// Null for a missing content, an index outside its children or a child that is not a slot row.
CharacterScreenSlotItem* RowAt(engine::Transform* content, int index) {
    if (!content || index < 0 || index >= content->childCount()) return nullptr;
    return content->GetChild(index)->gameObject()->GetComponent<CharacterScreenSlotItem>();
}

// The tile that an entrance animation belongs to: its parent object.
engine::GameObject* TileOf(engine::ClipPlayer* animation) {
    if (!animation) return nullptr;
    engine::Transform* parent = animation->transform()->parent();
    // An animation without a parent stands for its own tile.
    return parent ? parent->gameObject() : animation->gameObject();
}

}  // namespace

void CharacterScreenNew::OnEnable() {
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::KLONDERS, true,
                                             OverworldMenu::OverworldScreen::KLONDERS);
    PlayAnimation();
    if (Back::instance) {
        joinedBack_ = Back::instance.get();
        Back::instance->OnClick.Add([this] { OnBack(); }, this, LifeToken());
    }
}

void CharacterScreenNew::OnDisable() {
    // Leaves the rows hidden, so the next opening does not begin with the full grid in view.
    ResetView();
    if (auto* back = static_cast<Back*>(joinedBack_.get())) back->OnClick.RemoveTag(this);
    joinedBack_.reset();
}

void CharacterScreenNew::OnBack() {
    gameObject()->SetActive(false);
    if (CharacterScreenMenu::instance) CharacterScreenMenu::instance->BackToPlayPanel();
}

void CharacterScreenNew::SetAnimatedSlotsCount(int n) {
    animatedSlotsCount = std::clamp(n, 0, maxAnimatedSlots);
}

void CharacterScreenNew::SetUsedSlots(int n) {
    // Limited to the rows that exist, and 0 without a content, so the count must be set after the
    // content has its rows.
    usedSlots = std::clamp(n, 0, scrollviewContent ? scrollviewContent->childCount() : 0);
}

void CharacterScreenNew::PlayAnimation() {
    ResetView();
    StartRoutine(Entrance());
}

void CharacterScreenNew::ResetView() {
    if (!scrollviewContent) return;
    for (int c = 0; c < scrollviewContent->childCount(); ++c) {
        scrollviewContent->GetChild(c)->gameObject()->SetActive(false);
        // Tiles are reached through their animations, so a tile without one is not touched here.
        if (CharacterScreenSlotItem* row = RowAt(scrollviewContent.get(), c))
            for (auto& animation : row->animations)
                if (engine::GameObject* tile = TileOf(animation.get())) tile->SetActive(false);
    }
}

engine::Routine CharacterScreenNew::Entrance() {
    co_await engine::WaitForSeconds(timeDelay * 9.5f);
    if (!scrollviewContent) co_return;
    const int rows = scrollviewContent->childCount();
    for (int c = rows - 1; c >= 0; --c) {
        // Checked again on each pass because the content may have changed or gone during the wait.
        if (!scrollviewContent || c >= scrollviewContent->childCount()) co_return;
        engine::GameObject* row = scrollviewContent->GetChild(c)->gameObject();
        // With 8 rows, 5 animated and 6 used, rows 7 down to 3 are staged, row 2 appears at once
        // and rows 1 and 0 stay hidden.
        if (c >= rows - animatedSlotsCount) {
            row->SetActive(true);
            StartRoutine(RowEntrance(row));
            // A row starts its tiles after 1, 2 and 3 delays, so they have all started before the
            // next row begins at 7.
            co_await engine::WaitForSeconds(timeDelay * 7.0f);
        } else if (c >= rows - usedSlots) {
            row->SetActive(true);
            if (CharacterScreenSlotItem* slot = row->GetComponent<CharacterScreenSlotItem>())
                for (auto& animation : slot->animations)
                    if (engine::GameObject* tile = TileOf(animation.get())) tile->SetActive(true);
        }
    }
}

// The row is held by value, so the reference lives in the coroutine and can be tested after each
// wait.
engine::Routine CharacterScreenNew::RowEntrance(engine::Ref<engine::GameObject> row) {
    // At most three tiles get an entrance. A row with two animations still waits through the third
    // step, then skips it.
    for (int k = 1; k <= 3; ++k) {
        co_await engine::WaitForSeconds(timeDelay);
        if (!row) co_return;
        auto* slot = row->GetComponent<CharacterScreenSlotItem>();
        if (!slot || static_cast<int>(slot->animations.size()) < k) continue;
        engine::ClipPlayer* animation = slot->animations[static_cast<std::size_t>(k - 1)].get();
        if (!animation) continue;
        // ResetView switched the tile off, so it is switched on before its animation plays.
        if (engine::GameObject* tile = TileOf(animation)) tile->SetActive(true);
        animation->Play();
    }
}

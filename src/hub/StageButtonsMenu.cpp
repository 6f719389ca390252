/*
 * Builds a chapter's stage tiles and spreads the work of filling them over frames. Show makes the
 * layout hold one entry per stage, gathers the tiles and starts a routine that binds tile i to
 * stage i, waiting a frame after each. The handle of that routine is kept so that the next Show
 * can stop it. Refresh binds the same pairs again in one go.
 */
#include "hub/StageButtonsMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "hub/ChapterInfo.h"
#include "hub/StageButton.h"
#include "ui/widgets/RectContentLayout.h"

namespace StageScreen {

namespace {

void Bind(StageButton* button, StageInfo* info) {
    button->stageInfo = info;
    button->InitializeDisplay();
}

}  // namespace

void StageButtonsMenu::Start() {
    if (autoShowSelectedChapter) Show(selectedChapterInfo);
}

std::vector<StageButton*> StageButtonsMenu::StageButtons() const {
    return rectContentLayout ? rectContentLayout->GetObjectsComponent<StageButton>()
                             : std::vector<StageButton*>{};
}

void StageButtonsMenu::Show(ChapterInfo* selectedChapter) {
    selectedChapterInfo = selectedChapter;
    const std::vector<StageInfo*> stages =
        selectedChapter ? selectedChapter->stages : std::vector<StageInfo*>{};
    if (rectContentLayout) rectContentLayout->CreateRectObjects(static_cast<int>(stages.size()));
    std::vector<engine::Ref<StageButton>> buttons;
    for (StageButton* button : StageButtons()) buttons.emplace_back(button);
    // Without this, two quick calls would leave two routines binding tiles, the older one to the
    // former chapter's stages.
    StopRoutine(fill_);
    fill_ = StartRoutine(FillRoutine(std::move(buttons), stages));
    ShowOnlySelectedIndex();
    if (panel) panel->SetActive(true);
}

// Both lists are taken by value so that they live in the coroutine's frame; references to Show's
// locals would dangle after the first wait.
engine::Routine StageButtonsMenu::FillRoutine(std::vector<engine::Ref<StageButton>> buttons,
                                              std::vector<StageInfo*> infos) {
    const std::size_t n = std::min(buttons.size(), infos.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!buttons[i]) continue;  // a missing tile costs no frame
        Bind(buttons[i].get(), infos[i]);
        co_await engine::NextFrame{};
    }
}

// With showOnlyIndex 2 and five entries, entries 0, 1, 3 and 4 are switched off, and entry 2 is
// switched on and its tile given the index. An index past the end hides them all.
void StageButtonsMenu::ShowOnlySelectedIndex() {
    if (showOnlyIndex == -1 || !rectContentLayout) return;
    const auto& entries = rectContentLayout->objects;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        const bool shown = static_cast<int>(i) == showOnlyIndex;
        entries[i]->gameObject()->SetActive(shown);
        if (shown)
            if (auto* button = entries[i]->gameObject()->GetComponent<StageButton>())
                button->copyIndex = showOnlyIndex;
    }
}

void StageButtonsMenu::SetStageButtonsInfo(const std::vector<StageButton*>& buttons,
                                           const std::vector<StageInfo*>& infos) {
    const std::size_t n = std::min(buttons.size(), infos.size());
    for (std::size_t i = 0; i < n; ++i)
        if (buttons[i]) Bind(buttons[i], infos[i]);
}

void StageButtonsMenu::Refresh() {
    if (selectedChapterInfo) SetStageButtonsInfo(StageButtons(), selectedChapterInfo->stages);
}

void StageButtonsMenu::DisableContents() {
    if (rectContentLayout) rectContentLayout->gameObject()->SetActive(false);
}

void StageButtonsMenu::EnableContents() {
    if (rectContentLayout) rectContentLayout->gameObject()->SetActive(true);
}

}  // namespace StageScreen

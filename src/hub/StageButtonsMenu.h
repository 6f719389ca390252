#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ChapterInfo;
class RectContentLayout;
class StageInfo;

namespace StageScreen {

class StageButton;

// A chapter panel's stage list: one entry per stage of the chapter, filled one tile a frame.
class StageButtonsMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<RectContentLayout> rectContentLayout;
    bool autoShowSelectedChapter = false;
    ChapterInfo* selectedChapterInfo = nullptr;
    // Not -1: a tutorial copy that shows only the entry at that position.
    int showOnlyIndex = -1;

    void Start() override;

    // One entry per stage; tile i shows stage i, one tile a frame.
    void Show(ChapterInfo* selectedChapter);
    void ShowOnlySelectedIndex();
    // Binds and fills every present tile at once, up to the shorter list.
    static void SetStageButtonsInfo(const std::vector<StageButton*>& buttons,
                                    const std::vector<StageInfo*>& infos);
    void Refresh();
    void DisableContents();
    void EnableContents();
    // The stage tiles of the layout's entries, in order (null where an entry has none).
    std::vector<StageButton*> StageButtons() const;

private:
    engine::Routine FillRoutine(std::vector<engine::Ref<StageButton>> buttons, std::vector<StageInfo*> infos);
    engine::RoutineHandle fill_;
};

}  // namespace StageScreen

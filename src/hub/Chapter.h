#pragma once
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "ui/screens/Back.h"

class ChapterInfo;
namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace StageScreen {

class ChapterButton;
class StageButtonsMenu;
class StageDifficultyMenu;

// An opened chapter's panel: its tile bounces into place, a border drops open beneath it and the
// stage list appears. The back key folds an open difficulty menu first, then the panel.
class Chapter : public engine::Component {
public:
    engine::Ref<StageButtonsMenu> stageMenu;
    engine::Ref<engine::Image> chapterBorder;
    ChapterInfo* chapterInfo = nullptr;
    engine::Ref<engine::RectTransform> destination;  // its vertical place is where the panel rests
    engine::Ref<ChapterButton> chapterButton;        // the chapter's tile at the panel's top
    float borderDropDistance = 100;
    float maxBump = 6;
    float minBump = 3;
    float maxBumpTime = 0.3f;
    float minBumpTime = 0.2f;
    float contentsDelay = 0.8f;
    engine::Ref<StageDifficultyMenu> difficultyMenu;  // the open one; none while closed

    bool isAnimating() const { return isAnimating_; }

    void Start() override;
    // The header names the open screen, and the back key reaches OnBack while the panel shows.
    void OnEnable() override;
    void OnDisable() override;

    void OpenChapterBorder();
    void CloseChapterBorder();
    void OnCloseBorderComplete();
    void EnableContents();
    void DisableContents();
    void OnBack();
    void SetDifficultyMenu(StageDifficultyMenu* menu);

    KLONDERS_METHODS(Chapter, engine::Component, {"OpenChapterBorder", &Chapter::OpenChapterBorder},
                     {"EnableContents", &Chapter::EnableContents}, {"OnBack", &Chapter::OnBack})

private:
    engine::RectTransform* Border() const;
    void JoinBack();
    engine::Ref<Back> joinedBack_;
    bool isAnimating_ = false;
    engine::Sequence sequence_;
};

}  // namespace StageScreen

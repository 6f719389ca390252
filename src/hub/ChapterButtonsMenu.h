#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

class Back;
class ChapterInfo;
class Fade;
class RecyclingScrollView;
namespace engine {
class CanvasGroup;
class ClipPlayer;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace StageScreen {

// A chapter's tile in a chapter list: name, stars, lock, and a bubble explaining a lock.
class ChapterButton : public engine::Component {
public:
    engine::Ref<engine::Text> chapterName;
    engine::Ref<engine::Image> chapterBG;
    engine::Ref<engine::Text> chapterStarsInfo;
    engine::Ref<engine::Image> chapterStarFillImage;
    engine::Ref<engine::Text> unlockStars;         // may be absent
    engine::Ref<engine::GameObject> lockedObject;  // may be absent
    engine::Ref<engine::GameObject> notifObject;
    engine::Ref<engine::Text> notifText;
    engine::Ref<engine::ClipPlayer> unlockAnimation;  // the unlock ceremony's clip; may be absent
    ChapterInfo* chapterInfo = nullptr;
    int copyIndex = -1;

    // The name follows the language while the tile is on.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Name, background, stars (or the stars it needs while locked) and the lock.
    virtual void InitializeDisplay();
    void SetChapterName();
    // Opens an unlocked chapter; a locked one says in its bubble what is missing.
    void OnClick();
    // Runs the unlock ceremony when the chapter is locked and may be unlocked now.
    void CheckUnlock();

    KLONDERS_METHODS(ChapterButton, engine::Component, {"OnClick", &ChapterButton::OnClick},
                     {"CheckUnlock", &ChapterButton::CheckUnlock})
};

// One chapter list (story or event) on a recycling scroll view: its row views are chapter tiles,
// row view k bound to chapter k + the view's topDataIndex, re-bound whenever the view shifts them.
// It fades in when shown and out when a chapter opens; its back handling waits while it fades.
class ChapterButtonsMenu : public engine::Component {
public:
    static constexpr float FADE_IN_SECONDS = 0.2f;
    static constexpr float FADE_OUT_SECONDS = 0.3f;

    engine::Ref<engine::GameObject> panelRoot;
    engine::Ref<RecyclingScrollView> recyclingScrollView;
    std::vector<ChapterInfo*> chapters;
    std::vector<ChapterButton*> chapterButtons;  // the tiles bound at the last fill
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<Fade> fade;
    std::string headerTerm = "STAGES";
    // Names each bound tile this prefix and its chapter's number ("Chapter Button 2"); empty: no names.
    std::string tileNamePrefix;
    bool isAnimating = false;  // while it fades, its back handling is ignored

    void Awake() override;
    // Fades in, titles the header (AREAS) and joins the back key while shown.
    void OnEnable() override;
    // Leaves the back key; the group's alpha goes back to 1.
    void OnDisable() override;
    // Back to the play panel's mode menu.
    void OnBack();

    void FadeIn();
    // Fades out, then switches the list off.
    void FadeOut();

    void InitializeDisplay(const std::vector<ChapterInfo*>& chapterList);
    void SetChapterButtons();
    // Re-binds every tile to its chapter and refreshes it.
    void UpdateEntries();
    // The tiles of the view, in view order.
    std::vector<ChapterButton*> Tiles() const;
    // The tile showing that list position; none when it is out of view.
    ChapterButton* GetChapterButton(int chapterIndex) const;
    // The first listed chapter that is locked and may be unlocked gets the ceremony; at most one
    // a call, so the next waits for the next showing of the list.
    void CheckStageUnlock() const;

private:
    void Bind();
    int TopDataIndex() const;
    void OnFadeEnd(bool visible);
    void FollowShifts();
    engine::Ref<Back> joined_;
    bool followingShifts_ = false;
};

}  // namespace StageScreen

#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Back;
class ChapterInfo;
namespace engine {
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

    void OnEnable() override { SetChapterName(); }
    void Start() override;

    // Name, background, stars (or the stars it needs while locked) and the lock.
    virtual void InitializeDisplay();
    void SetChapterName();
    // Opens an unlocked chapter; a locked one says in its bubble what is missing.
    void OnClick();
    // Runs the unlock ceremony when the chapter is locked and may be unlocked now.
    void CheckUnlock();
};

// One chapter list (story or event): its tiles bound to its chapters in order.
class ChapterButtonsMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> panelRoot;
    std::vector<ChapterInfo*> chapters;
    // The list's tile objects, in view order; a tile is bound to chapter i + topDataIndex.
    std::vector<engine::Ref<ChapterButton>> tiles;
    int topDataIndex = 0;
    std::vector<ChapterButton*> chapterButtons;  // the tiles bound at the last fill
    std::string headerTerm = "STAGES";
    bool isAnimating = false;  // while it fades, its back handling is ignored

    // Titles the header (AREAS) and joins the back key while shown.
    void OnEnable() override;
    void OnDisable() override;
    // Back to the play panel's mode menu.
    void OnBack();

    void InitializeDisplay(const std::vector<ChapterInfo*>& chapterList);
    void SetChapterButtons();
    // Re-binds every tile to its chapter and refreshes it.
    void UpdateEntries();
    // The tile showing that list position; none when it is out of view.
    ChapterButton* GetChapterButton(int chapterIndex) const;
    // The first listed chapter that is locked and may be unlocked gets the ceremony; at most one
    // a call, so the next waits for the next showing of the list.
    void CheckStageUnlock() const;

private:
    void Bind();
    engine::Ref<Back> joined_;
};

}  // namespace StageScreen

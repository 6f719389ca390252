#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "progression/JoinedBack.h"

class CharacterButton;
class CharacterGridListMenu;
class CharacterSelectData;
class ChapterInfo;
class DispatchAreaDisplay;
class RecyclingScrollView;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One row of the dispatch list: a story chapter's name and its mission display, or its lock.
class DispatchButton : public engine::Component {
public:
    engine::Ref<DispatchAreaDisplay> dispatchAreaDisplay;
    engine::Ref<engine::Text> chapterName, notifText;
    engine::Ref<engine::GameObject> lockedObject, notifObject;
    ChapterInfo* _chapterInfo = nullptr;

    void SetChapterInfo(ChapterInfo* chapterInfo);
    // Nothing while dispatch is locked; then the display of a complete chapter, or the lock.
    void UpdateDisplay();
    // A complete chapter opens its mission panel; a locked one shows its notice.
    void OnClick();

    KLONDERS_METHODS(DispatchButton, engine::Component, {"OnClick", &DispatchButton::OnClick})
};

// The list of every story chapter's mission slot, on a recycling list, under the header
// (the play menu's dispatch mode opens it). The dispatch menus live on an object that stays
// active, so that they are there before their panels are first shown.
class DispatchButtonMenu : public engine::Component {
public:
    static engine::NewestInstance<DispatchButtonMenu> instance;

    engine::Ref<RecyclingScrollView> _recyclingScrollView;
    engine::Ref<engine::GameObject> panel;
    std::vector<ChapterInfo*> _chapters;

    void Awake() override;
    void OnDestroy() override;
    void Initialize(const std::vector<ChapterInfo*>& chapters);
    void SetDispatchButtons();
    void UpdateEntries();
    DispatchButton* GetDispatchButton(int index) const;
    // Back to the play menu's modes.
    void OnBack();
};

// The mission panel of one chapter: its focus, the rewards, the chosen klonder and the send
// button. Its picker and its two settle panels are beside it.
class DispatchMenu : public engine::Component {
public:
    static engine::NewestInstance<DispatchMenu> instance;

    engine::Ref<engine::GameObject> panel, dispatchButton, characterButtonObject;
    engine::Ref<engine::Text> focusText, rewardsText, chanceText;
    engine::Ref<CharacterButton> characterButton;
    engine::Ref<DispatchAreaDisplay> myDispatchAreaDisplay;
    ChapterInfo* myChapter = nullptr;
    CharacterSelectData* mySelectedCharacter = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // The list (the play menu's dispatch mode) and back.
    static void ShowDispathButtonMenu();
    static void HideDispatchButtonMenu();
    void ShowDispatchMenu(DispatchAreaDisplay* display);
    void BackToDispatchButtonMenu();
    void Close();
    void Refresh();
    void SetSelectedCharacter(CharacterSelectData* characterSelectData);
    // The chosen klonder's place: opens the picker while the slot is free.
    void ChangeSelectedCharacter();
    // The send checks, then the send; the list again after it.
    void Dispatch();

    KLONDERS_METHODS(DispatchMenu, engine::Component, {"Dispatch", &DispatchMenu::Dispatch},
                     {"ChangeSelectedCharacter", &DispatchMenu::ChangeSelectedCharacter},
                     {"BackToDispatchButtonMenu", &DispatchMenu::BackToDispatchButtonMenu})
};

// The klonder picker: the roster grid's DISPATCH tiles, with each klonder's chance on the chapter.
class DispatchCharacterMenu : public engine::Component {
public:
    static engine::NewestInstance<DispatchCharacterMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<CharacterGridListMenu> gridListMenu;
    std::vector<CharacterSelectData*> availableCharacters;
    engine::Ref<DispatchAreaDisplay> selectedArea;

    void Awake() override;
    void OnDestroy() override;
    void UpdateAvailableCharacters();
    void Show(DispatchAreaDisplay* display);
    void Close();
    // "Cannot send last klonder" while one klonder or none is at home; else the klonder is chosen.
    void OnCharacterSelect(CharacterSelectData* characterSelect);
    static ChapterInfo* GetSelectedChapterInfo();

    KLONDERS_METHODS(DispatchCharacterMenu, engine::Component, {"Close", &DispatchCharacterMenu::Close})
};

// The speed-up panel: the gem price of the time left, or an advert for 30 minutes.
class DispatchSpeedUpMenu : public engine::Component {
public:
    static engine::NewestInstance<DispatchSpeedUpMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> gemSpeedUpCostText;
    engine::Ref<DispatchAreaDisplay> selectedArea;

    void Awake() override;
    void OnDestroy() override;
    void Show(DispatchAreaDisplay* display);
    void WatchAdClick();
    void InstantClick();
    void Close();

    KLONDERS_METHODS(DispatchSpeedUpMenu, engine::Component,
                     {"WatchAdClick", &DispatchSpeedUpMenu::WatchAdClick},
                     {"InstantClick", &DispatchSpeedUpMenu::InstantClick},
                     {"Close", &DispatchSpeedUpMenu::Close})
};

// A failed mission's choices: all for 50 gems, half for an advert, or nothing.
class DispatchFailedMenu : public engine::Component {
public:
    static engine::NewestInstance<DispatchFailedMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> retreiveCostText;
    engine::Ref<DispatchAreaDisplay> selectedArea;

    void Awake() override;
    void OnDestroy() override;
    void Show(DispatchAreaDisplay* display);
    void CollectAll();
    void CollectHalf();
    void DiscardRewards();
    void Close();

    KLONDERS_METHODS(DispatchFailedMenu, engine::Component, {"CollectAll", &DispatchFailedMenu::CollectAll},
                     {"CollectHalf", &DispatchFailedMenu::CollectHalf},
                     {"DiscardRewards", &DispatchFailedMenu::DiscardRewards})
};

// The header ("DISPATCH" with a back button to the areas) and the back key while the list is shown.
class DispatchListScreen : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    JoinedBack back_;
};

// The header ("DISPATCH" with a back button) and the back key while the mission panel is shown.
class DispatchScreen : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    JoinedBack back_;
};

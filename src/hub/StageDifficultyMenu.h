#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

class StageInfo;
class ChapterInfo;
class CharacterButton;
class CharacterSelectData;
namespace engine {
class Button;
class Image;
struct Sprite;
class Text;
}  // namespace engine

namespace StageScreen {

class StageButton;
class StageDifficultyMenu;

// One difficulty's button on the menu, with its stars.
class StageDifficultyButton : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<StageDifficultyMenu> stageDifficultyMenu;
    int difficulty = 0;  // StageInfo::Difficulty
    bool unlocked = false;
    engine::Ref<engine::Image> image;    // takes the menu's difficulty sprites
    engine::Ref<engine::Button> button;  // MEDIUM's interactable flag

    // The first `count` stars shown, the others hidden.
    void SetStars(int count);
    // Selects this difficulty when unlocked, else a toast explains the lock.
    void OnClick();
};

// The menu that drops open over a tapped stage: the difficulties' levels and stars, the klonder
// that will play, and the play button.
class StageDifficultyMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    StageInfo* stage = nullptr;            // the stage shown
    engine::Ref<StageButton> stageButton;  // the copy of the stage's tile at the menu's top
    int selectedDifficulty = 0;
    int lastAvailableDifficulty = 0;
    engine::Ref<StageDifficultyButton> easyButton, mediumButton, hardButton;
    engine::Ref<engine::Text> easyLabelText, mediumLabelText, hardLabelText;
    engine::Ref<engine::Text> easyLevelText, mediumLevelText, hardLevelText;
    engine::Color defaultTextColor = engine::Color::white();
    engine::Color selectedTextColor{1, 0.85f, 0.2f, 1};
    engine::Color disabledTextColor{0.55f, 0.55f, 0.6f, 1};  // a locked difficulty's texts
    const engine::Sprite* unselectedDifficultyImage = nullptr;
    const engine::Sprite* selectedDifficultyImage = nullptr;
    const engine::Sprite* disabledDifficultyImage = nullptr;
    // The buttons' tints beside their sprites (the scene draws its buttons as plain tiles).
    engine::Color unselectedDifficultyTint{0.2f, 0.3f, 0.45f, 1};
    engine::Color selectedDifficultyTint{0.3f, 0.55f, 0.85f, 1};
    engine::Color disabledDifficultyTint{0.16f, 0.16f, 0.19f, 1};
    // The klonder that will play, shown on the klonder tile.
    CharacterSelectData* character = nullptr;
    engine::Ref<CharacterButton> characterButton;  // a STAGE_SCREEN tile
    engine::Ref<engine::Image> recommendedTypeImage;
    engine::Ref<engine::GameObject> playbutton;

    // While shown, the level texts and the klonder's name follow the language.
    void OnEnable() override;
    void OnDisable() override;

    // Fills the menu for the stage and shows it; the chapter is not used.
    void Show(StageInfo* selectedStage, ChapterInfo* selectedChapter = nullptr);
    void SetSelectedStageButton(StageInfo* stageInfo);
    void SetDifficultyLevels(const StageInfo& selectedStage);
    void SetDifficultyButtons(const StageInfo& selectedStage);
    void SetButtonsStar(const StageInfo& stageInfo);
    void SetCharacterButton();
    // The klonder tile shows that klonder, which will play (the quick picker's choice).
    void ShowCharacter(CharacterSelectData* klonder);
    // The buttons' images, the texts' colours and the locks, from the selection and what is open:
    // only the selected difficulty is highlighted; a closed HARD and MEDIUM (never playable) are
    // drawn locked, MEDIUM taking no taps.
    void SetHighlightTarget();
    void SetSelectedDifficultyButton(int difficulty);
    // A play of the selection without the play button's klonder checks.
    void Play();
};

}  // namespace StageScreen

// The difficulty menu's play button: checks the klonder, then asks for the play.
class PlayButton : public engine::Component {
public:
    engine::Ref<StageScreen::StageDifficultyMenu> menu;
    engine::Ref<engine::GameObject> energyDisplay;
    engine::Ref<engine::GameObject> ticketDisplay;

    void Start() override { SetDisplay(); }
    // The energy cost shown while energy is on, the ticket cost otherwise.
    void SetDisplay();
    void OnClick();
    // The same as a free play (the tutorial's step).
    void OnClickFree();

private:
    void Request(bool free);
};

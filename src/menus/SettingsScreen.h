#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class LocalizedText;
class QualitySettingsScreen;

// The settings panel: music and sound volumes, the movement hand, the language and the quality
// level. The volumes, the hand, the language and a changed quality level are stored as they
// change; the hand also moves the battle buttons while a battle screen is up.
class SettingsScreen : public engine::Component {
public:
    // Stored values: keep them.
    enum class MovementHand { LEFT = 0, RIGHT = 1 };
    static constexpr int kMovementHandCount = 2;
    static const char* MovementHandName(MovementHand movementHand);  // "LEFT", "RIGHT"

    // The last one created.
    static engine::NewestInstance<SettingsScreen> instance;

    engine::Ref<QualitySettingsScreen> qualitySettingsScreen;
    std::vector<std::string> languages;  // offered, from the localisation service
    int currentLanguageIndex = 0;        // -1 while none is offered
    engine::Ref<engine::Text> currentLanguageTxt;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> accountPanel;
    engine::Ref<LocalizedText> movementHandText;  // its term is the hand's name
    engine::Ref<engine::Slider> bgmSlider;
    engine::Ref<engine::Slider> sfxSlider;
    MovementHand hand = MovementHand::LEFT;  // the hand read at start
    bool hidesOnStart = true;

    // instance = this, the target frame rate 60, and the panel joins the hub's menus.
    void Awake() override;
    // Hides the panel (hidesOnStart), reads the volumes and the hand, sets up the language panel.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowMenu();
    void ShowAccountPanel();
    // Applies (and stores, when changed) the quality level, then hides the panel and the account
    // panel.
    void Close();
    // Close, then the hub's play panel with PLAY_PANEL marked in its bottom bar.
    void BackToPlayPanel();

    void OnBgmSliderMove(float newVal);
    void OnSfxSliderMove(float newVal);

    // The stored hand + 1 (- 1), wrapping around.
    void MovementHandOptionUp();
    void MovementHandOptionDown();
    // Stores the hand, shows its name and, while a battle screen is up, moves its buttons: LEFT
    // puts them on the right, RIGHT on the left.
    void SetMovementHand(MovementHand movementHand);
    // The same by number; a number that names no hand is refused with a warning.
    void SetMovementHand(int movementHand);
    // The stored hand; a stored number that names no hand reads as LEFT.
    static MovementHand StoredMovementHand();

    // One language down (up), wrapping around; stored. Nothing while no language is offered.
    void ChangeLanguageLeft();
    void ChangeLanguageRight();
    // Makes languages[currentLanguageIndex] the current language and shows its own name.
    void SetLanguage();
    // After a language change: the hand's and the quality level's names again.
    void OnLocalize();

    // The language and quality level chosen in an earlier run, put back at start; a stored value
    // that is no longer offered is logged and left alone. Then the game's quality level follows
    // the engine's.
    static void RestoreSavedSettings();

    KLONDERS_METHODS(SettingsScreen, engine::Component, {"ShowMenu", &SettingsScreen::ShowMenu},
                     {"ShowAccountPanel", &SettingsScreen::ShowAccountPanel},
                     {"Close", &SettingsScreen::Close}, {"BackToPlayPanel", &SettingsScreen::BackToPlayPanel},
                     {"OnBgmSliderMove", &SettingsScreen::OnBgmSliderMove},
                     {"OnSfxSliderMove", &SettingsScreen::OnSfxSliderMove},
                     {"MovementHandOptionUp", &SettingsScreen::MovementHandOptionUp},
                     {"MovementHandOptionDown", &SettingsScreen::MovementHandOptionDown},
                     {"SetMovementHand",
                      static_cast<void (SettingsScreen::*)(int)>(&SettingsScreen::SetMovementHand)},
                     {"ChangeLanguageLeft", &SettingsScreen::ChangeLanguageLeft},
                     {"ChangeLanguageRight", &SettingsScreen::ChangeLanguageRight},
                     {"OnLocalize", &SettingsScreen::OnLocalize})

private:
    void SetUpLanguagePanel();
    void ChangeLanguage(int step);
    void ApplyQualityChanges();
    void Hide();

    int shownQuality_ = -1;  // the quality level when the panel was shown
};

/*
 * Builds the settings panel that the title and the hub share, and the captioned button other scene
 * builders use too. BuildSettingsPanel puts the SettingsScreen on a root that stays active and the
 * visible rows on a panel below it that starts hidden. The controls reach the screen, or the
 * quality selector, through persistent calls that name their method as a string, while the screen
 * receives pointers to the sliders and texts it works with. SettingsPanelKind decides only the
 * title, the way out and the menu component.
 */
#include <string>

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "assembly/scenes/StageScreens.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/QualitySettingsScreen.h"
#include "menus/SettingsMenu.h"
#include "menus/SettingsScreen.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/screens/BackButtonHandler.h"
#include "ui/widgets/ButtonClickEffect.h"
#include "ui/widgets/LocalizeFontSizeChanger.h"
#include "ui/widgets/LocalizedText.h"

namespace Scenes {

namespace {

// Full alpha, so the scene behind does not show through the open panel.
const engine::Color kPanelColor{0.08f, 0.1f, 0.16f, 1};
const engine::Color kButtonColor{0.25f, 0.32f, 0.5f, 1};
const engine::Color kTrackColor{0.2f, 0.2f, 0.26f, 1};
const engine::Color kFillColor{0.3f, 0.75f, 0.45f, 1};

// Rows of the panel: a label on the left, the control on the right (1080 x 1920 reference).
constexpr float kLabelX = -260;
// Positions are centres measured from the row's middle. A label 440 wide at -260 covers -480 to
// -40, and a slider 480 wide at 220 covers -20 to 460, which leaves 20 between them inside the
// row's 1000.
constexpr float kControlX = 220;
// The arrows stand this far either side of the control's centre, at 5 and 435. Being 100 wide,
// they leave 55 to 385 free, exactly the 330 of the value text; change one of these sizes and the
// others must follow.
constexpr float kArrowOffset = 215;

using SceneUi::AddTermLabel;

}  // namespace

// A button with a localised (or fixed) caption and the button sounds.
engine::Button* AddButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const std::string& caption,
                          bool captionIsTerm) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, parent, anchor, position, size);
    // The image has to be a raycast target, since it is what receives the press; it is also the
    // graphic the button tints.
    engine::Image* image = SceneUi::AddImage(rect, kButtonColor, true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The caption is a stretched child, so it keeps to the button's size whatever the caller asks
    // for.
    engine::RectTransform* label = SceneUi::MakeStretched(name + " Label", rect);
    // A term is looked up and follows the language; a fixed caption such as "<" is shown as given,
    // and larger.
    if (captionIsTerm)
        AddTermLabel(label, caption, 44);
    else
        SceneUi::AddLabel(label, caption, 56);
    auto* sounds = rect->gameObject()->AddComponent<ButtonClickEffect>();
    sounds->pointerClickSfx = ClipVolumeData::Find("button_click");
    sounds->pointerDownSfx = ClipVolumeData::Find("button_down");
    return button;
}

namespace {

engine::RectTransform* AddRow(engine::Transform* panel, const std::string& name, float anchorY,
                              const std::string& labelTerm) {
    // The row is anchored at a fraction of the panel's height, so the spacing follows the screen.
    // On a panel 1920 high, rows 0.1 apart lie 192 units apart, which leaves 72 between rows of
    // 120.
    engine::RectTransform* row = SceneUi::MakeRect(name, panel, {0.5f, anchorY}, {0, 0}, {1000, 120});
    AddTermLabel(SceneUi::MakeRect(name + " Label", row, {0.5f, 0.5f}, {kLabelX, 0}, {440, 100}), labelTerm,
                 46);
    // The row is returned rather than its label, because the control is parented to it next.
    return row;
}

// A 0..1 slider whose whole width takes presses; moving it calls `method` on the screen.
engine::Slider* AddSlider(engine::RectTransform* row, const std::string& name, SettingsScreen* screen,
                          const char* method) {
    engine::RectTransform* rect = SceneUi::MakeRect(name, row, {0.5f, 0.5f}, {kControlX, 0}, {480, 40});
    SceneUi::AddImage(rect, kTrackColor, true);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    // The slider moves the fill and the handle relative to their parents, so both get a stretched
    // area of their own as the frame for that movement.
    engine::RectTransform* area = SceneUi::MakeStretched("Fill Area", rect);
    engine::RectTransform* fill = SceneUi::MakeStretched("Fill", area);
    SceneUi::AddImage(fill, kFillColor, false);
    engine::RectTransform* handleArea = SceneUi::MakeStretched("Handle Slide Area", rect);
    engine::RectTransform* handle = SceneUi::MakeRect("Handle", handleArea, {0, 0.5f}, {0, 0}, {36, 72});
    // Neither the fill nor the handle takes raycasts, so a press on them lands on the track, the
    // object that carries the Slider.
    SceneUi::AddImage(handle, engine::Color::white(), false);
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The method is bound by its name. The compiler does not check the string, so renaming the
    // method on the screen means changing the name passed in as well.
    engine::PersistentCall call{screen, method, {}, true};
    slider->onValueChanged.AddPersistentCall(call);
    return slider;
}

// "<" value ">" on a row: the arrows call the two methods on `target`.
engine::Text* AddStepper(engine::RectTransform* row, const std::string& name, engine::Component* target,
                         const char* down, const char* up) {
    // The target is any component, since the hand and language rows call the screen while the
    // quality row calls its own selector.
    AddButton(row, name + " Left Button", {0.5f, 0.5f}, {kControlX - kArrowOffset, 0}, {100, 100}, "<", false)
        ->onClick.AddPersistentCall(target, down);
    AddButton(row, name + " Right Button", {0.5f, 0.5f}, {kControlX + kArrowOffset, 0}, {100, 100}, ">",
              false)
        ->onClick.AddPersistentCall(target, up);
    // The value starts empty and is returned, so the caller can connect it to whatever supplies
    // the text.
    return SceneUi::AddLabel(SceneUi::MakeRect(name + " Text", row, {0.5f, 0.5f}, {kControlX, 0}, {330, 100}),
                             "", 44);
}

engine::Button* AddSettingsButton(engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 position) {
    return AddButton(parent, "Settings Button", anchor, position, {300, 110},
                     LocalizationTermConstants::SETTINGS, true);
}

}  // namespace

SettingsScreen* BuildSettingsPanel(engine::Transform* canvasRoot, SettingsPanelKind kind) {
    // The screen component sits on this root and not on the panel, so it stays active and can be
    // told to show the panel while that is hidden.
    engine::RectTransform* root = SceneUi::MakeStretched("Settings Screen", canvasRoot);
    auto* screen = root->gameObject()->AddComponent<SettingsScreen>();

    // A raycast target over the whole screen: nothing below takes a touch while it is up.
    engine::RectTransform* panel = SceneUi::MakeStretched("Settings Panel", root);
    SceneUi::AddImage(panel, kPanelColor, true);
    screen->panel = panel->gameObject();

    screen->bgmSlider =
        AddSlider(AddRow(panel, "Music Row", 0.72f, "MUSIC"), "Music Slider", screen, "OnBgmSliderMove");
    screen->sfxSlider =
        AddSlider(AddRow(panel, "Sound Row", 0.62f, "SOUND"), "Sound Slider", screen, "OnSfxSliderMove");

    engine::RectTransform* handRow = AddRow(panel, "Hand Row", 0.52f, "MOVEMENT_HAND");
    engine::Text* handText =
        AddStepper(handRow, "Hand", screen, "MovementHandOptionDown", "MovementHandOptionUp");
    // The screen gets a LocalizedText here, where the language row gives it the plain Text: the
    // hand's value is set as a term.
    screen->movementHandText = handText->gameObject()->AddComponent<LocalizedText>();

    engine::RectTransform* languageRow = AddRow(panel, "Language Row", 0.42f, "LANGUAGE");
    screen->currentLanguageTxt =
        AddStepper(languageRow, "Language", screen, "ChangeLanguageLeft", "ChangeLanguageRight");

    engine::RectTransform* qualityRow = AddRow(panel, "Quality Row", 0.32f, "QUALITY");
    // The selector sits on the row inside the panel, so it goes inactive together with it.
    auto* quality = qualityRow->gameObject()->AddComponent<QualitySettingsScreen>();
    engine::Ref<engine::Text> qualityText =
        AddStepper(qualityRow, "Quality", quality, "SelectPrev", "SelectNext");
    // The handler holds a Ref and tests it before use, so a quality change reported after the text
    // is gone is ignored instead of writing to a dead object.
    quality->OnQualityTextChanged.Add([qualityText](const std::string& text) {
        if (qualityText) qualityText->SetText(text);
    });
    screen->qualitySettingsScreen = quality;

    if (kind == SettingsPanelKind::Title) {
        // In the hub its header names the screen.
        engine::RectTransform* title =
            SceneUi::MakeRect("Settings Title", panel, {0.5f, 0.84f}, {0, 0}, {900, 140});
        engine::Text* titleText = AddTermLabel(title, LocalizationTermConstants::SETTINGS, 72);
        // Longer words in some languages: a smaller title there.
        auto* titleSize = title->gameObject()->AddComponent<LocalizeFontSizeChanger>();
        // The English entry repeats the 72 the label was made with, so switching back from
        // Filipino's 60 restores the full size.
        titleSize->t = titleText;
        titleSize->data = {{"English", 72}, {"Filipino", 60}};

        // No hub header here: the panel closes itself, and the back key presses its close button.
        engine::Button* close =
            AddButton(panel, "Settings Close Button", {0.5f, 0.16f}, {0, 0}, {420, 130}, "CLOSE", true);
        close->onClick.AddPersistentCall(screen, "Close");
        close->gameObject()->AddComponent<BackButtonHandler>();
    } else {
        // The menu component goes on the panel, not on the root, so it is active only while the
        // panel is shown.
        panel->gameObject()->AddComponent<SettingsMenu>();
    }
    // Shown by its button; until then the selector and the menu wait unstarted.
    panel->gameObject()->SetActive(false);
    // Returned so the caller can bind whatever opens the panel, as BuildTitleSettings does.
    return screen;
}

void BuildTitleSettings(engine::Transform* canvasRoot) {
    // The position is that of the button's centre. At 300 x 110, an offset of -190, -100 leaves 40
    // units to the right edge and 45 to the top. The button is made before the panel so that the
    // panel, as the later sibling, is drawn over it when open.
    engine::Button* button = AddSettingsButton(canvasRoot, {1, 1}, {-190, -100});
    SettingsScreen* screen = BuildSettingsPanel(canvasRoot, SettingsPanelKind::Title);
    button->onClick.AddPersistentCall(screen, "ShowMenu");
}

// The stage screens go under `playPanel` alone, so they show and hide with it.
void BuildHubMenus(engine::Canvas*, engine::RectTransform* playPanel) {
    BuildStageScreen(playPanel);
}

}  // namespace Scenes

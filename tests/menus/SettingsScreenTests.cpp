/*
 * Drives the settings screen end to end against platform test doubles: its option methods are
 * called directly, and the results are read back from the key-value store, the device double, the
 * visible texts and the log. Most of what is checked depends on order, because a screen takes its
 * first values from the store when MakeScreen steps the engine, so a test that needs a saved value
 * writes it beforehand. The panel starts hidden while the screen object stays active, so a method
 * can be tried both before and after ShowMenu. PanelsManager and QualitySettingsScreen keep static
 * state, which is reset after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hub/HeaderController.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverworldMenu.h"
#include "menus/QualitySettingsScreen.h"
#include "menus/SettingsMenu.h"
#include "menus/SettingsScreen.h"
#include "menus/TitleScreenManager.h"
#include "platform/Platform.h"
#include "player/ActionButton.h"
#include "stage/BattleScreenMenu.h"
#include "stage/SpecialAttackButton.h"
#include "support/engine/UiTestFixture.h"
#include "ui/audio/TaggedAudioSource.h"
#include "ui/screens/Back.h"
#include "ui/screens/PanelsManager.h"
#include "ui/widgets/LocalizedText.h"

namespace {

using Hand = SettingsScreen::MovementHand;

// The localization data comes from the source tree through the KLONDERS_TESTS_DIR macro, so the
// tests do not depend on the working directory they are run from.
std::string Fixtures() {
    return (std::filesystem::path(KLONDERS_TESTS_DIR) / "menus" / "fixtures").string();
}

// A settings screen as the scenes build it: the screen on an object that stays on, its panel (with
// the quality selector) hidden until shown. Three languages: English, Filipino, Testish.
class SettingsTest : public UiFixture {
protected:
    // The base fixture comes up first. Then the doubles are installed, and only after that is the
    // localization replaced with the one reading the fixture folder; installing the doubles later
    // could put another one in its place.
    void SetUp() override {
        UiFixture::SetUp();
        platform::Platform::InstallTestDoubles(::testing::TempDir());
        platform::Platform::SetLocalization(std::make_unique<platform::Localization>(Fixtures()));
    }
    // Static menus and the static quality index would otherwise carry over into the next test. The
    // platform is reset last, so the doubles are still installed while UiFixture::TearDown runs.
    void TearDown() override {
        PanelsManager::ResetStatics();
        QualitySettingsScreen::ResetStatics();
        UiFixture::TearDown();
        platform::Platform::Reset();
    }

    // Builds the hierarchy by hand and fills in the public references a scene would supply. The
    // returned screen has already been stepped, so its texts and sliders hold their starting
    // values. Anything the screen should find at start, such as a saved volume, must be in place
    // before this call.
    SettingsScreen* MakeScreen() {
        engine::Canvas* canvas = MakeCanvas();
        auto* screen = MakeRect("Settings Screen", canvas->transform(), {}, {})
                           ->gameObject()
                           ->AddComponent<SettingsScreen>();
        engine::RectTransform* panel = MakeRect("Panel", screen->transform(), {}, {1000, 1000});
        screen->panel = panel->gameObject();
        auto* handText = MakeRect("Hand", panel, {}, {300, 100})->gameObject()->AddComponent<engine::Text>();
        screen->movementHandText = handText->gameObject()->AddComponent<LocalizedText>();
        screen->currentLanguageTxt =
            MakeRect("Language", panel, {}, {300, 100})->gameObject()->AddComponent<engine::Text>();
        screen->bgmSlider =
            MakeImage("Music", panel, {}, {400, 40})->gameObject()->AddComponent<engine::Slider>();
        screen->sfxSlider =
            MakeImage("Sound", panel, {}, {400, 40})->gameObject()->AddComponent<engine::Slider>();
        screen->qualitySettingsScreen =
            MakeRect("Quality", panel, {}, {})->gameObject()->AddComponent<QualitySettingsScreen>();
        // Hidden before the first step, so the quality selector under the panel does not start
        // yet, while the screen on the active parent does. The quality test relies on this
        // difference.
        panel->gameObject()->SetActive(false);
        Step();
        return screen;
    }
    // Reads the Text beside the LocalizedText on the same object, which is the string a player
    // would see and not the term behind it.
    static std::string HandLabel(SettingsScreen* s) {
        return s->movementHandText->GetComponent<engine::Text>()->text();
    }
    static platform::KeyValueStore& Store() { return platform::Platform::Store(); }
};

// Follows one setting through three places: the stored number, the parent of each battle button
// and the label on the panel. The hands are numbered LEFT 0 and RIGHT 1, and the buttons sit on
// the side opposite the hand that moves.
TEST_F(SettingsTest, MovementHandToggleMovesTheBattleButtons) {
    engine::Canvas* battle = MakeCanvas("Battle Screen");
    auto* menu = battle->gameObject()->AddComponent<BattleScreenMenu>();
    // Makes one side's three target rects. The prefix keeps the object names apart, and each side
    // gets its own rects, so a button's parent tells which side it is on.
    auto slots = [&](const std::string& side) {
        BattleScreenMenu::SkillRectTs s;
        s.jumpRectT = MakeRect(side + " Jump", battle->transform(), {}, {100, 100});
        s.chargeRectT = MakeRect(side + " Charge", battle->transform(), {}, {100, 100});
        s.burstRectT = MakeRect(side + " Burst", battle->transform(), {}, {100, 100});
        return s;
    };
    menu->leftSkillRectTs = slots("Left");
    menu->rightSkillRectTs = slots("Right");
    // The buttons below are templates for the menu to use. Their inactive parent keeps them out of
    // play until the menu places buttons in the slots.
    engine::RectTransform* templates = MakeRect("Templates", battle->transform(), {}, {});
    templates->gameObject()->SetActive(false);
    engine::GameObject* jump = MakeRect("Jump", templates, {}, {100, 100})->gameObject();
    jump->AddComponent<ActionButton>();
    engine::GameObject* charge = MakeRect("Charge", templates, {}, {100, 100})->gameObject();
    charge->AddComponent<ActionButton>();
    engine::GameObject* burst = MakeRect("Burst", templates, {}, {100, 100})->gameObject();
    burst->AddComponent<SpecialAttackButton>()->burstFullEffects =
        MakeRect("Glow", burst->transform(), {}, {})->gameObject();
    // The same template fills every entry, so the result does not depend on which entry the menu
    // picks.
    menu->jumpAttackButtons.fill(jump);
    menu->chargeAttackButtons.fill(charge);
    menu->burstAttackButtons.fill(burst);
    // True only when all three buttons hang under the given side's rects, so a switch that moved
    // just one or two of them fails the check.
    auto sideIs = [&](const BattleScreenMenu::SkillRectTs& s) {
        return menu->jumpAttackButton->transform()->parent() == s.jumpRectT.get() &&
               menu->chargeButton->transform()->parent() == s.chargeRectT.get() &&
               menu->burstButton->transform()->parent() == s.burstRectT.get();
    };
    // The sign of the horizontal scale tells whether the glow is mirrored: negative with the
    // buttons on the left, positive on the right.
    auto glowScaleX = [&] { return menu->burstButton->burstFullEffects->transform()->localScale().x; };
    SettingsScreen* screen = MakeScreen();
    // Never set: LEFT, so the buttons sit on the right.
    EXPECT_EQ(Store().GetInt("SETTINGSMOVEMENT_HAND", -1), 0);
    EXPECT_TRUE(sideIs(menu->rightSkillRectTs));

    screen->MovementHandOptionUp();
    EXPECT_EQ(DataManager::GetMovementHand(), 1);
    EXPECT_TRUE(sideIs(menu->leftSkillRectTs));
    EXPECT_LT(glowScaleX(), 0);
    // The toggle above worked with the panel still hidden. The label is compared only after
    // ShowMenu, so opening the panel must leave it showing the hand chosen while it was closed.
    EXPECT_EQ(screen->panel->activeSelf(), false);
    screen->ShowMenu();
    EXPECT_EQ(HandLabel(screen), "Right");

    // From RIGHT, up wraps to LEFT and the buttons go back to the right, unmirrored.
    screen->MovementHandOptionUp();
    EXPECT_EQ(DataManager::GetMovementHand(), 0);
    EXPECT_TRUE(sideIs(menu->rightSkillRectTs));
    EXPECT_GT(glowScaleX(), 0);
    EXPECT_EQ(HandLabel(screen), "Left");
    screen->MovementHandOptionDown();  // below LEFT wraps to RIGHT
    EXPECT_EQ(DataManager::GetMovementHand(), 1);

    // A number naming no hand changes nothing; a stored one reads as LEFT.
    screen->SetMovementHand(5);
    EXPECT_EQ(DataManager::GetMovementHand(), 1);
    // The stored 1 alone could not tell a refusal of 5 from a clamp to the highest hand, which is
    // also 1, so the warning is checked as well.
    EXPECT_TRUE(LogHas(engine::LogLevel::Warning, "names no hand"));
    // This goes through DataManager and so bypasses the check in SetMovementHand. The store held 1
    // until now, so LEFT can only come from treating 7 as no hand, not from a leftover value.
    DataManager::SaveMovementHand(7);
    EXPECT_EQ(SettingsScreen::StoredMovementHand(), Hand::LEFT);
}

// Steps through the three languages in both directions with wrapping: left from index 0 gives 2,
// right from 2 gives 0, and right again gives 1. A change has to reach the current language, the
// text on the panel and the store together.
TEST_F(SettingsTest, LanguagesWrapAroundAndAreStored) {
    SettingsScreen* screen = MakeScreen();
    ASSERT_EQ(screen->languages, (std::vector<std::string>{"English", "Filipino", "Testish"}));
    EXPECT_EQ(screen->currentLanguageIndex, 0);
    EXPECT_EQ(screen->currentLanguageTxt->text(), "English");
    EXPECT_FALSE(Store().HasKey("SETTINGSLANGUAGE"));  // showing the panel stores nothing

    screen->ShowMenu();
    screen->ChangeLanguageLeft();  // from the first to the last
    EXPECT_EQ(LocalizationTermConstants::GetCurrentLanguage(), "Testish");
    EXPECT_EQ(screen->currentLanguageTxt->text(), "Testish");
    EXPECT_EQ(DataManager::GetLanguage(), "Testish");
    EXPECT_EQ(HandLabel(screen), "Tleft");  // the hand's label follows the language

    screen->ChangeLanguageRight();  // from the last to the first
    EXPECT_EQ(screen->currentLanguageTxt->text(), "English");
    screen->ChangeLanguageRight();
    EXPECT_EQ(DataManager::GetLanguage(), "Filipino");

    // No language offered: the buttons do nothing rather than index an empty list.
    screen->languages.clear();
    // Filipino was the last language saved, so finding it still stored afterwards shows that
    // neither press wrote anything.
    screen->ChangeLanguageLeft();
    screen->ChangeLanguageRight();
    EXPECT_EQ(DataManager::GetLanguage(), "Filipino");
}

TEST_F(SettingsTest, VolumesAreShownStoredAndSentToTheirCategory) {
    // Saved before the screen exists, so the music slider must open at 0.4. No effects volume is
    // saved, which makes the other slider show the default of 1.
    DataManager::SaveAudioVolume(TaggedAudioSource::AudioType::BGM, 0.4f);
    auto* music = engine::GameObject::Create("Music Player");
    auto* source = music->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    music->AddComponent<TaggedAudioSource>()->audioType = TaggedAudioSource::AudioType::BGM;
    SettingsScreen* screen = MakeScreen();
    EXPECT_FLOAT_EQ(screen->bgmSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(screen->sfxSlider->value(), 1.0f);
    // Filling a slider with the default must not count as a player's choice, so building the
    // screen leaves the key absent.
    EXPECT_FALSE(Store().HasKey("SETTINGSSFX"));

    // The handlers are called with the value a slider would report. Effects go second on purpose:
    // had the music source followed both categories, it would end at 0.5 instead of 0.25.
    screen->OnBgmSliderMove(0.25f);
    screen->OnSfxSliderMove(0.5f);
    EXPECT_FLOAT_EQ(DataManager::GetAudioVolume(TaggedAudioSource::AudioType::BGM), 0.25f);
    EXPECT_FLOAT_EQ(DataManager::GetAudioVolume(TaggedAudioSource::AudioType::SFX), 0.5f);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);  // music follows BGM only
}

// The device double starts at quality level 3, and Close is the step that applies and saves a
// choice. Three closes are compared: panel never shown, shown but unchanged, and shown with one
// step down from 3 to 2.
TEST_F(SettingsTest, QualityIsStoredOnlyWhenChangedAndComesBackAtStart) {
    SettingsScreen* screen = MakeScreen();
    screen->Close();  // never shown: the unstarted selector applies nothing
    EXPECT_EQ(platform::Platform::Device().QualityLevel(), 3);
    screen->ShowMenu();
    // The selector needs a step after the panel is first shown so that it can start. Without it,
    // this close would repeat the unstarted case above.
    Step();
    screen->Close();
    EXPECT_FALSE(Store().HasKey("SETTINGSQUALITY"));

    screen->ShowMenu();
    Step();
    screen->qualitySettingsScreen->SelectPrev();
    // Emptied after the selection and before the close, so the message found below must have been
    // logged by Close.
    engine::Log::ClearEntries();
    screen->Close();
    EXPECT_TRUE(LogHas(engine::LogLevel::Info, "Quality set to: 2"));
    EXPECT_EQ(DataManager::GetQualityLevel(), 2);
    EXPECT_FALSE(screen->panel->activeSelf());

    // The next start: the stored language and level are put back; unknown ones are left alone.
    DataManager::SaveLanguage("Filipino");
    // Moves the device away from the stored 2, so reading 2 after the restore proves that the
    // level was put back from the store.
    platform::Platform::Device().SetQualityLevel(4);
    SettingsScreen::RestoreSavedSettings();
    EXPECT_EQ(LocalizationTermConstants::GetCurrentLanguage(), "Filipino");
    EXPECT_EQ(platform::Platform::Device().QualityLevel(), 2);
    EXPECT_EQ(QualitySettingsScreen::qualityIndex, 2);

    DataManager::SaveLanguage("Klingon");
    // Both bad values can be saved; they are turned down on restore. Language and level then stay
    // at Filipino and 2 from the previous restore, each with its own warning.
    DataManager::SaveQualityLevel(9);
    SettingsScreen::RestoreSavedSettings();
    EXPECT_EQ(LocalizationTermConstants::GetCurrentLanguage(), "Filipino");
    EXPECT_EQ(platform::Platform::Device().QualityLevel(), 2);
    EXPECT_TRUE(LogHas(engine::LogLevel::Warning, "\"Klingon\" is not offered"));
    EXPECT_TRUE(LogHas(engine::LogLevel::Warning, "quality level 9 is out of range"));
}

// The hub: the settings menu titles the header and joins the back button; its back step leads to
// the play panel.
TEST_F(SettingsTest, HubBackButtonLeadsFromSettingsToThePlayPanel) {
    auto* hub = engine::GameObject::Create("Hub");
    auto* overworld = hub->AddComponent<OverworldMenu>();
    overworld->selectedButton = OverworldMenu::OverworldScreen::SETTINGS;
    auto* header = hub->AddComponent<MainMenuHeader>();
    header->navigationHeaderRoot = engine::GameObject::Create("Header");
    // Hidden at first, so finding it active later shows that opening the settings menu turned the
    // header on.
    header->navigationHeaderRoot->SetActive(false);
    header->headerController = hub->AddComponent<HeaderController>();
    auto* back = engine::GameObject::Create("Back Button")->AddComponent<Back>();
    auto* play = engine::GameObject::Create("Play Panel");
    PanelsManager::RegisterMenu(PanelsManager::Menu::PLAY, overworld,
                                {[play] { play->SetActive(true); }, [play] { play->SetActive(false); },
                                 [play] { return play->activeSelf(); }});
    SettingsScreen* screen = MakeScreen();
    // Added while the panel is still hidden, so it is first enabled by ShowSettingsScreen, which
    // is when it should set the header title and add its back handler.
    screen->panel->AddComponent<SettingsMenu>();

    PanelsManager::ShowSettingsScreen();
    EXPECT_FALSE(play->activeSelf());
    EXPECT_TRUE(screen->panel->activeSelf());
    EXPECT_TRUE(header->navigationHeaderRoot->activeSelf());
    EXPECT_EQ(header->currentScreen(), OverworldMenu::OverworldScreen::SETTINGS);
    EXPECT_EQ(back->OnClick.Count(), 1u);

    // Runs the back handler that the count above found. That one step has to close settings,
    // reopen the play panel, move the hub's selection and take the handler off the button.
    back->InvokeTop();
    EXPECT_FALSE(screen->panel->activeSelf());
    EXPECT_TRUE(play->activeSelf());
    EXPECT_EQ(overworld->selectedButton, OverworldMenu::OverworldScreen::PLAY_PANEL);
    EXPECT_EQ(back->OnClick.Count(), 0u);  // left with the panel
}

// The title's route waits while its settings panel is open, and goes once it is closed.
TEST_F(SettingsTest, TitleRouteWaitsForTheSettingsPanel) {
    SettingsScreen* screen = MakeScreen();
    auto* title = engine::GameObject::Create("Title")->AddComponent<TitleScreenManager>();
    Step();
    screen->ShowMenu();
    // Called directly with the panel open. The route must then put itself off by scheduling
    // another call, which is what IsInvoking sees as still pending after 30 steps.
    title->Route();
    Step(30);
    EXPECT_TRUE(title->IsInvoking("Route"));
    // The LoadFTUX error serves as the sign that the route has run, so its absence here and
    // presence after the close mark the moment of release.
    EXPECT_FALSE(LogHas(engine::LogLevel::Error, "LoadFTUX"));

    screen->Close();
    Step(10);
    EXPECT_FALSE(title->IsInvoking("Route"));
    // The tutorial route ran (this title has no stage to start, which it reports).
    EXPECT_TRUE(LogHas(engine::LogLevel::Error, "TitleScreenManager.LoadFTUX"));
}

}  // namespace

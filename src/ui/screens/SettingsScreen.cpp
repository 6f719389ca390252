/*
 * Runs the settings panel and ties its widgets to the saved choices and to the systems that use
 * them. Saved language and quality are restored when GlobalSettings starts, while Start fills the
 * sliders, the hand and the language from what is stored or current. Volume, hand and language
 * changes are stored as they happen. Quality is stored only when the panel closes, by comparing
 * the level then with the one ShowMenu noted.
 */
#include "ui/screens/SettingsScreen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/save/DataManager.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/OverworldMenu.h"
#include "platform/Platform.h"
#include "stage/BattleScreenMenu.h"
#include "ui/audio/TaggedAudioSource.h"
#include "ui/screens/PanelsManager.h"
#include "ui/screens/QualitySettingsScreen.h"
#include "ui/widgets/LocalizedText.h"

engine::NewestInstance<SettingsScreen> SettingsScreen::instance;

namespace {
// The saved choices come back as the settings start.
const engine::Event<>::Id kSettingsJoined =
    GlobalSettings::Started().Add(&SettingsScreen::RestoreSavedSettings);
}  // namespace

// The result is used both in logs and as the localisation term of the hand label, so changing a
// string here changes the term looked up. Any value but RIGHT reads as LEFT.
const char* SettingsScreen::MovementHandName(MovementHand movementHand) {
    return movementHand == MovementHand::RIGHT ? "RIGHT" : "LEFT";
}

// --- Lifecycle ---

void SettingsScreen::Awake() {
    instance.Claim(this);
    // A later Init of the quality selector replaces this rate with that of its level.
    platform::Platform::Device().SetTargetFrameRate(60);
    // The callbacks capture this, so OnDestroy has to unregister them. Closing goes through Close,
    // not Hide, so that a changed quality level is stored.
    PanelsManager::RegisterMenu(
        PanelsManager::Menu::SETTINGS, this,
        {[this] { ShowMenu(); }, [this] { Close(); }, [this] { return panel && panel->activeSelf(); }});
}

void SettingsScreen::Start() {
    if (hidesOnStart && panel) panel->SetActive(false);
    const float bgm = TaggedAudioSource::GetStoredVolume(TaggedAudioSource::AudioType::BGM);
    const float sfx = TaggedAudioSource::GetStoredVolume(TaggedAudioSource::AudioType::SFX);
    hand = StoredMovementHand();
    // Goes through the setter to update the label and any battle layout. It also writes the value
    // back, so an unusable stored hand is replaced by LEFT.
    SetMovementHand(hand);
    // Without notifying: showing the stored volumes stores nothing.
    if (bgmSlider) bgmSlider->SetValueWithoutNotify(bgm);
    if (sfxSlider) sfxSlider->SetValueWithoutNotify(sfx);
    SetUpLanguagePanel();
    char volumes[64];
    std::snprintf(volumes, sizeof volumes, "music %.2f, sound %.2f", bgm, sfx);
    engine::Log::Info(std::string("SettingsScreen: ") + volumes + ", hand " + MovementHandName(hand) +
                      ", language " + LocalizationTermConstants::GetCurrentLanguage() + ", quality level " +
                      std::to_string(platform::Platform::Device().QualityLevel()));
}

// The listener is tagged with this and captures it; OnDisable removes it by the same tag.
void SettingsScreen::OnEnable() {
    LocalizedText::ListenForLanguage(this, [this] { OnLocalize(); });
}

void SettingsScreen::OnDisable() {
    LocalizedText::StopListening(this);
}

void SettingsScreen::OnDestroy() {
    PanelsManager::UnregisterMenu(PanelsManager::Menu::SETTINGS, this);
}

// --- Showing and leaving ---

void SettingsScreen::ShowMenu() {
    // The reference point for ApplyQualityChanges: only a level different from this one is saved.
    shownQuality_ = QualitySettingsScreen::qualityIndex;
    if (panel) panel->SetActive(true);
}

void SettingsScreen::ShowAccountPanel() {
    if (accountPanel) accountPanel->SetActive(true);
}

void SettingsScreen::ApplyQualityChanges() {
    // A selector not shown yet has read no level, so there is nothing of it to apply.
    if (qualitySettingsScreen && qualitySettingsScreen->isActiveAndEnabled())
        qualitySettingsScreen->ApplyQualityChanges();
    // Read after the selector has applied its choice, since its Init updates this index. A panel
    // opened at 3 and closed at 1 stores 1; one closed at 3 stores nothing.
    const int level = QualitySettingsScreen::qualityIndex;
    engine::Log::Info("Quality set to: " + std::to_string(level));
    // Only a level the player changed is kept, so an untouched panel leaves the device's own.
    if (shownQuality_ >= 0 && level != shownQuality_) DataManager::SaveQualityLevel(level);
    // Marks that no opening is pending, so a second close without ShowMenu in between saves
    // nothing.
    shownQuality_ = -1;
}

// Only switches the panels off; applying and saving quality is left to Close.
void SettingsScreen::Hide() {
    if (panel) panel->SetActive(false);
    if (accountPanel) accountPanel->SetActive(false);
}

// Applies before hiding because the selector is consulted only while active and enabled; if it
// sits under the panel, hiding first would skip it.
void SettingsScreen::Close() {
    ApplyQualityChanges();
    Hide();
}

void SettingsScreen::BackToPlayPanel() {
    Close();
    PanelsManager::Show(PanelsManager::Menu::PLAY);
    if (OverworldMenu::instance)
        OverworldMenu::instance->SelectButton(OverworldMenu::OverworldScreen::PLAY_PANEL);
}

// --- Volumes ---

void SettingsScreen::OnBgmSliderMove(float newVal) {
    // Stores and applies on every call, so closing the panel has no volume left to save.
    DataManager::SaveAudioVolume(TaggedAudioSource::AudioType::BGM, newVal);
    TaggedAudioSource::UpdateVolume(TaggedAudioSource::AudioType::BGM, newVal);
}

void SettingsScreen::OnSfxSliderMove(float newVal) {
    DataManager::SaveAudioVolume(TaggedAudioSource::AudioType::SFX, newVal);
    TaggedAudioSource::UpdateVolume(TaggedAudioSource::AudioType::SFX, newVal);
}

// --- Movement hand ---

SettingsScreen::MovementHand SettingsScreen::StoredMovementHand() {
    const int stored = DataManager::GetMovementHand();
    // The saved number is checked before the cast, so callers only get a hand within the count.
    if (stored >= 0 && stored < kMovementHandCount) return static_cast<MovementHand>(stored);
    // This method runs on every hand step and language change, but the warning appears once.
    engine::Log::WarningOnce("SettingsScreen.hand", "SettingsScreen: the saved movement hand " +
                                                        std::to_string(stored) + " names no hand; LEFT");
    return MovementHand::LEFT;
}

// Steps from the saved hand and wraps at the end: with a count of 2, index 1 gives (1 + 1) % 2 =
// 0.
void SettingsScreen::MovementHandOptionUp() {
    SetMovementHand((static_cast<int>(StoredMovementHand()) + 1) % kMovementHandCount);
}

// Adding the count before taking one away keeps the left side of % from going negative: with a
// count of 2, index 0 gives (0 + 2 - 1) % 2 = 1.
void SettingsScreen::MovementHandOptionDown() {
    SetMovementHand((static_cast<int>(StoredMovementHand()) + kMovementHandCount - 1) % kMovementHandCount);
}

// Checks a raw index before handing it to the enum overload; one out of range changes and saves
// nothing.
void SettingsScreen::SetMovementHand(int movementHand) {
    if (movementHand < 0 || movementHand >= kMovementHandCount) {
        engine::Log::Warning("SettingsScreen.SetMovementHand: " + std::to_string(movementHand) +
                             " names no hand; unchanged");
        return;
    }
    SetMovementHand(static_cast<MovementHand>(movementHand));
}

// Saves, then updates the label, then the battle layout if a battle menu exists. Skills go to the
// side opposite the movement hand.
void SettingsScreen::SetMovementHand(MovementHand movementHand) {
    DataManager::SaveMovementHand(static_cast<int>(movementHand));
    if (movementHandText) movementHandText->SetTerm(MovementHandName(movementHand));
    if (!BattleScreenMenu::instance) return;
    if (movementHand == MovementHand::LEFT)
        BattleScreenMenu::instance->SetSkillAlignRight();
    else
        BattleScreenMenu::instance->SetSkillAlignLeft();
}

// --- Language ---

void SettingsScreen::SetUpLanguagePanel() {
    languages = LocalizationTermConstants::GetAllLanguages();
    if (languages.empty()) {
        currentLanguageIndex = -1;
        engine::Log::Warning("SettingsScreen: no language is offered; the language stays as it is");
        return;
    }
    auto found =
        std::find(languages.begin(), languages.end(), LocalizationTermConstants::GetCurrentLanguage());
    // A current language that is not in the list falls back to entry 0, and SetLanguage then
    // switches to it. That switch is not saved; only ChangeLanguage saves.
    currentLanguageIndex = found == languages.end() ? 0 : static_cast<int>(found - languages.begin());
    SetLanguage();
}

void SettingsScreen::SetLanguage() {
    if (currentLanguageIndex < 0 || currentLanguageIndex >= static_cast<int>(languages.size())) return;
    // The language must change before the label is filled, because the label's term is looked up
    // in the current language.
    LocalizationTermConstants::SetLanguage(languages[static_cast<std::size_t>(currentLanguageIndex)]);
    if (currentLanguageTxt)
        currentLanguageTxt->SetText(
            LocalizationTermConstants::GetLocalized(LocalizationTermConstants::LOCAL_OF_LANGUAGE));
}

void SettingsScreen::ChangeLanguage(int step) {
    const int count = static_cast<int>(languages.size());
    // Keeps the modulus below from dividing by zero.
    if (count == 0) return;
    // In C++ the remainder of a negative number is not positive, hence the second addition. With 3
    // languages, index 0 and step -1 give -1, then 2, then 2; index 2 and step 1 give 0.
    currentLanguageIndex = ((currentLanguageIndex + step) % count + count) % count;
    SetLanguage();
    DataManager::SaveLanguage(languages[static_cast<std::size_t>(currentLanguageIndex)]);
}

void SettingsScreen::ChangeLanguageLeft() {
    ChangeLanguage(-1);
}

void SettingsScreen::ChangeLanguageRight() {
    ChangeLanguage(1);
}

void SettingsScreen::OnLocalize() {
    // Setting the same hand again makes its label look the term up in the new language; it also
    // saves the hand and aligns the battle skills again.
    SetMovementHand(StoredMovementHand());
    if (qualitySettingsScreen) qualitySettingsScreen->OnLocalize();
}

// --- Start-up ---

void SettingsScreen::RestoreSavedSettings() {
    // Touches no member of the screen, so it can run before any settings panel exists.
    std::string restored;
    const std::string language = DataManager::GetLanguage();
    if (!language.empty()) {
        const auto offered = LocalizationTermConstants::GetAllLanguages();
        if (std::find(offered.begin(), offered.end(), language) == offered.end()) {
            engine::Log::Warning("SettingsScreen: the saved language \"" + language +
                                 "\" is not offered; keeping " +
                                 LocalizationTermConstants::GetCurrentLanguage());
        } else {
            LocalizationTermConstants::SetLanguage(language);
            restored += " language " + language;
        }
    }
    const int level = DataManager::GetQualityLevel();
    // A negative level counts as nothing saved and leaves the device's level without a warning.
    if (level >= 0) {
        auto& device = platform::Platform::Device();
        // LevelCount reads the level table first if needed. With five levels, 0 to 4 are accepted
        // and 5 is refused.
        if (level >= QualitySettingsScreen::LevelCount()) {
            engine::Log::Warning("SettingsScreen: the saved quality level " + std::to_string(level) +
                                 " is out of range; keeping " + std::to_string(device.QualityLevel()));
        } else {
            device.SetQualityLevel(level, true);
            restored += " quality level " + std::to_string(level);
        }
    }
    if (!restored.empty()) engine::Log::Info("SettingsScreen: restored" + restored);
    // Comes last, whether or not anything was restored, so qualityIndex matches the level the
    // device ended up with.
    QualitySettingsScreen::SyncFromDevice();
}

#include "hub/StageScreenMenu.h"

#include <string>

#include "core/save/DataManager.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/EnergyManager.h"
#include "economy/SkipTicketSystem.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/Chapter.h"
#include "hub/ChapterButtonsMenu.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverWorldBlocker.h"
#include "hub/StageButton.h"
#include "hub/StageButtonsMenu.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageInfo.h"
#include "progression/CatSystem.h"
#include "services/Analytics.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/EventSystemController.h"

engine::NewestInstance<StageScreenMenu> StageScreenMenu::instance;

namespace {

constexpr float kToastSeconds = 1.0f;
constexpr float kLaunchDelaySeconds = 0.005f;

CharacterSelectData* StageCharacter() {
    CharacterManager* roster = CharacterManager::instance.get();
    return roster ? roster->GetCharacter(roster->GetGlobalCharacterLoadOut()) : nullptr;
}

void ShowHeader(const char* term, OverworldMenu::OverworldScreen screen) {
    if (MainMenuHeader::instance) MainMenuHeader::instance->ShowHeader(term, true, screen);
}

}  // namespace

void StageScreenMenu::Awake() {
    instance.Claim(this);
}

void StageScreenMenu::Start() {
    InitializeStoryChapters();
    InitializeEventChapters();
}

void StageScreenMenu::InitializeStoryChapters() {
    if (storyChapterMenu && ChapterManager::instance)
        storyChapterMenu->InitializeDisplay(ChapterManager::instance->storyChapters);
}

void StageScreenMenu::InitializeEventChapters() {
    if (eventChapterMenu && ChapterManager::instance)
        eventChapterMenu->InitializeDisplay(ChapterManager::instance->availableEventChapters);
}

void StageScreenMenu::ShowList(StageScreen::ChapterButtonsMenu* list) {
    HideChapterMenu();
    activeChapterMenu = list;
    if (list) list->gameObject()->SetActive(true);
}

void StageScreenMenu::ShowStoryChapterMenu() {
    ShowList(storyChapterMenu.get());
    if (storyChapterMenu) storyChapterMenu->CheckStageUnlock();
}

void StageScreenMenu::ShowEventChapterMenu() {
    ShowList(eventChapterMenu.get());
}

void StageScreenMenu::HideChapterMenu() {
    if (activeChapterMenu) activeChapterMenu->gameObject()->SetActive(false);
}

void StageScreenMenu::CheckStageUnlock() const {
    if (storyChapterMenu) storyChapterMenu->CheckStageUnlock();
}

void StageScreenMenu::UnlockChapter(ChapterInfo* chapterInfo) {
    if (!chapterInfo || isUnlocking) return;  // one ceremony at a time
    isUnlocking = true;
    unlockingChapter_ = chapterInfo;
    unlockStored_ = false;
    if (unlockChapterButton) {
        unlockChapterButton->chapterInfo = chapterInfo;
        unlockChapterButton->InitializeDisplay();
    }
    if (unlockChapterPanel) unlockChapterPanel->SetActive(true);
    // The hub may ask while the panel holding this screen is still hidden (it reopens the story
    // list at its start before showing it): the ceremony then starts when the screen shows.
    if (gameObject()->activeInHierarchy()) StartUnlockRoutines();
}

void StageScreenMenu::OnEnable() {
    if (isUnlocking && !unlockRunning_) StartUnlockRoutines();
}

void StageScreenMenu::OnDisable() {
    // Hidden mid-ceremony, its routines stop: the unlock must still be stored and input come back.
    if (unlockRunning_) FinishUnlock();
}

void StageScreenMenu::StartUnlockRoutines() {
    unlockRunning_ = true;
    StartRoutine(UnlockRoutine());
    StartRoutine(UnlockParticlesRoutine());
}

engine::Routine StageScreenMenu::UnlockRoutine() {
    EventSystemController::Disable();
    co_await engine::WaitForSeconds(unlockDelay);
    co_await engine::WaitForSeconds(PlayUnlockAnimation());
    StoreUnlock();
    co_await engine::WaitForSeconds(1.0f);
    FinishUnlock();
}

engine::Routine StageScreenMenu::UnlockParticlesRoutine() {
    co_await engine::WaitForSeconds(unlockDelay);
    if (!unlockParticles) co_return;
    unlockParticles->Stop();
    unlockParticles->Clear();
    co_await engine::WaitForSeconds(unlockParticlesStart);
    if (unlockParticles) unlockParticles->Play();
}

float StageScreenMenu::PlayUnlockAnimation() {
    engine::ClipPlayer* clip = unlockChapterButton ? unlockChapterButton->unlockAnimation.get() : nullptr;
    if (!clip || !clip->Play()) return 0.0f;
    return clip->currentClip() ? clip->currentClip()->length : 0.0f;
}

void StageScreenMenu::StoreUnlock() {
    if (unlockStored_ || !unlockingChapter_) return;
    unlockStored_ = true;
    unlockingChapter_->UnlockChapter();
    if (unlockChapterButton) unlockChapterButton->InitializeDisplay();
    if (activeChapterMenu) activeChapterMenu->UpdateEntries();
}

void StageScreenMenu::FinishUnlock() {
    StoreUnlock();
    unlockRunning_ = false;
    unlockingChapter_ = nullptr;
    isUnlocking = false;
    EventSystemController::Enable();
}

void StageScreenMenu::SelectChapterButton(StageScreen::ChapterButton* chapterButton) {
    if (!chapterButton || !chapterButton->chapterInfo) return;
    selectedChapterInfo = chapterButton->chapterInfo;
    const auto& make = selectedChapterInfo->isEvent ? eventChapterTemplate : storyChapterTemplate;
    if (!make) {
        engine::Log::Error("StageScreenMenu.SelectChapterButton: no chapter panel template");
        return;
    }
    if (chapterMenu) engine::Object::Destroy(chapterMenu->gameObject());
    chapterMenu = make(contents ? contents.get() : transform(), selectedChapterInfo);
    if (chapterMenu) {
        chapterMenu->SetPosition(chapterButton->transform()->position());
        if (auto* chapter = chapterMenu->gameObject()->GetComponent<StageScreen::Chapter>()) {
            chapter->chapterInfo = selectedChapterInfo;
            stageButtonsMenu = chapter->stageMenu.get();
            if (stageButtonsMenu) stageButtonsMenu->Show(selectedChapterInfo);
        }
    }
    HideChapterMenu();
    ShowHeader(LocalizationTermConstants::STAGES, OverworldMenu::OverworldScreen::STAGES);
}

void StageScreenMenu::BackToStoryPanel() {
    if (chapterMenu) engine::Object::Destroy(chapterMenu->gameObject());
    chapterMenu = nullptr;
    stageButtonsMenu = nullptr;
    if (activeChapterMenu) activeChapterMenu->gameObject()->SetActive(true);
}

void StageScreenMenu::SelectStageButton(StageInfo* stage) {
    if (!stage) {
        engine::Log::Error("StageScreenMenu.SelectStageButton: no stage to open");
        return;
    }
    if (!stageDifficultyMenuTemplate) {
        engine::Log::Error("StageScreenMenu.SelectStageButton: no difficulty menu template");
        return;
    }
    if (stageDifficultyMenu) engine::Object::Destroy(stageDifficultyMenu->gameObject());
    StageScreen::StageDifficultyMenu* menu =
        stageDifficultyMenuTemplate(chapterMenu ? chapterMenu.get() : transform());
    if (!menu) return;
    menu->gameObject()->SetActive(true);
    selectedStageinfo = stage;
    menu->Show(stage);
    stageDifficultyMenu = menu;
    if (StageScreen::Chapter* chapter = OpenChapter()) chapter->SetDifficultyMenu(menu);
    ShowHeader(LocalizationTermConstants::DIFFICULTY, OverworldMenu::OverworldScreen::DIFFICULTIES);
}

void StageScreenMenu::SelectStageButton(StageScreen::StageButton* stageButton) {
    if (!stageButton) return;
    SelectStageButton(stageButton->stageInfo);
    if (stageDifficultyMenu && stageDifficultyMenu->stage == stageButton->stageInfo)
        stageDifficultyMenu->transform()->SetPosition(stageButton->transform()->position());
}

StageScreen::Chapter* StageScreenMenu::OpenChapter() const {
    return chapterMenu ? chapterMenu->gameObject()->GetComponent<StageScreen::Chapter>() : nullptr;
}

void StageScreenMenu::BackToStagesPanel() {
    ShowHeader(LocalizationTermConstants::STAGES, OverworldMenu::OverworldScreen::STAGES);
    StageScreen::StageButton::StartFadeIn();
    if (stageDifficultyMenu) engine::Object::Destroy(stageDifficultyMenu->gameObject());
    stageDifficultyMenu = nullptr;
    if (StageScreen::Chapter* chapter = OpenChapter()) chapter->SetDifficultyMenu(nullptr);
}

bool StageScreenMenu::HasRequirementsForPlay() const {
    if (GlobalSettings::energyOn()) {
        const int energy = EnergyManager::instance ? EnergyManager::instance->energy : 0;
        if (energy >= PLAY_ENERGY_COST) return true;
        Notif::Show(LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_ENERGY),
                    kToastSeconds);
        return false;
    }
    // Energy off: a play costs no ticket.
    return true;
}

void StageScreenMenu::Play(int selectedDifficulty, bool free) {
    if (launchPending_) return;  // the pending launch keeps its stage and difficulty
    if (!selectedStageinfo) {
        engine::Log::Error("StageScreenMenu.Play: no stage is open");
        return;
    }
    if (!HasRequirementsForPlay() && !free) return;
    GameManager::SetSelectedStageInfo(selectedStageinfo, selectedDifficulty);

    const CharacterSelectData* klonder = StageCharacter();
    const int klonderLevel = klonder ? klonder->data.currentLevel : 0;
    // Any difficulty but EASY and HARD reads the all-zero record.
    const int stageLevel = selectedStageinfo->GetLevelInfoOfDifficulty(selectedDifficulty).level;
    freePlay = free;
    if (stageLevel < klonderLevel + LEVEL_GAP_WARNING) {
        ConfirmPlay();
    } else if (levelGapWarningPanel) {
        levelGapWarningPanel->SetActive(true);
    } else {
        engine::Log::Warning("StageScreenMenu.Play: no level-gap warning panel; launching at once");
        ConfirmPlay();
    }
}

void StageScreenMenu::ConsumePlayCost() const {
    if (GlobalSettings::energyOn()) {
        if (EnergyManager::instance) EnergyManager::instance->ConsumeEnergy(PLAY_ENERGY_COST);
    } else if (SkipTicketSystem::instance) {
        SkipTicketSystem::instance->ConsumeTicket(0);
    }
}

void StageScreenMenu::SetSelectedCharacter() {
    if (!GameManager::instance) GameManager::CreateInstance();
    GameManager::instance->selectedCharactersData = GameManager::MakeSelection(StageCharacter());
}

void StageScreenMenu::ConfirmPlay() {
    if (launchPending_) return;
    if (!selectedStageinfo || !GameManager::instance) {
        engine::Log::Error("StageScreenMenu.ConfirmPlay: no play request to confirm");
        return;
    }
    launchPending_ = true;
    // Nothing in the hub takes a tap from here until the stage has loaded.
    if (OverWorldBlocker::instance) OverWorldBlocker::instance->OnSceneLoadStart();
    if (!freePlay) ConsumePlayCost();
    SetSelectedCharacter();
    if (CharacterSelectData* klonder = StageCharacter()) Analytics::CharacterUse(klonder->data.characterName);
    if (CatSystem::instance) Analytics::PetUse(CatSystem::instance->EquipedPetNames());
    Analytics::StageStart(selectedStageinfo->chapterNumber, selectedStageinfo->stageNumber,
                          GameManager::instance->stageDifficulty);
    DataManager::Store().SetInt(LAST_GAME_MODE_KEY,
                                selectedStageinfo->isEvent ? EVENT_GAME_MODE : STORY_GAME_MODE);
    Invoke("PlaySelectedStage", kLaunchDelaySeconds);
}

void StageScreenMenu::PlaySelectedStage() {
    if (!selectedStageinfo || !GameManager::instance) {
        engine::Log::Error("StageScreenMenu.PlaySelectedStage: no stage chosen");
        launchPending_ = false;
        return;
    }
    selectedStageinfo->GetLevelInfoOfDifficulty(GameManager::instance->stageDifficulty).Play();
}

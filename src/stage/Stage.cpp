/*
 * Runs one play of a stage from set-up to payout. Start switches on the first section, starts the
 * enemies, builds the team and places klonder, pets and camera; Update then keeps the clock and
 * polls the last section until it is complete. From there control passes along a chain:
 * CheckComplete, perhaps a closing dialogue, OnStageComplete, OnAllGoldLooted, and from that both
 * EndStage and ShowVictory. isComplete keeps the chain from starting twice, and stageLevelInfo
 * supplies the rewards and the stars already held.
 */
#include "stage/Stage.h"

#include <cstdio>
#include <vector>

#include "combat/bounds/CameraBoundsController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalSettings.h"
#include "economy/CoinMagnet.h"
#include "economy/RewardMenu.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/team/PlayerCharacterContainer.h"
#include "progression/AchievementManager.h"
#include "progression/DailyQuestManager.h"
#include "progression/PetsSpawner.h"
#include "services/Analytics.h"
#include "stage/BattleScreenUI.h"
#include "stage/GameOverMenu.h"
#include "stage/PauseButton.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/StageFlagControl.h"
#include "stage/TeamBuilder.h"
#include "stage/VictoryMenu.h"
#include "tutorial/DialogueManager.h"

engine::NewestInstance<Stage> Stage::instance;

namespace {

using Difficulty = StageInfo::Difficulty;
using QuestEvent = DailyQuestManager::QuestEvent;

constexpr float kUnder3MinutesSeconds = 180.0f;
constexpr float kPayoutDelay = 2.0f;
constexpr float kVictoryDelay = 1.1f;

// What the flow asks of a stage scene opened directly.
const bool kStageSceneSet =
    (GameManager::SetStageScene({[] { return engine::Object::FindObjectOfType<Stage>(true) != nullptr; },
                                 [] {
                                     if (BattleScreenUI::instance) BattleScreenUI::instance->Init();
                                 }}),
     true);

int SelectedDifficulty() {
    return GameManager::instance ? GameManager::instance->stageDifficulty
                                 : static_cast<int>(Difficulty::EASY);
}

bool IsTutorial(const StageInfo* stage) {
    return stage && stage->isTutorial;
}

// Whatever leaves or starts a stage: the pause flag is static and would freeze the next one.
void Unpause() {
    PauseButton::isPaused = false;
    engine::Time::SetTimeScale(1.0f);
}

// Drops the fraction, so 59.9 counts as 59; zero and negative times give 0.
long long WholeSeconds(float seconds) {
    return seconds > 0.0f ? static_cast<long long>(seconds) : 0;
}

}  // namespace

void Stage::Awake() {
    instance.Claim(this);
    BattleState::SetStage(this);
    Unpause();
    // Enemies may start before the stage does; they read the level from here.
    if (const StageInfo* stage = GameManager::GetSelectedStageInfo())
        stageLevelInfo = stage->GetLevelInfoOfDifficulty(SelectedDifficulty());
}

void Stage::OnDestroy() {
    instance.Release(this);
    BattleState::ClearStage(this);
    Unpause();
}

void Stage::Start() {
    Unpause();
    onStageComplete.Add([] { DataManager::Store().SetInt("First Play", 1); }, this, LifeToken());
    if (const StageInfo* stage = GameManager::GetSelectedStageInfo())
        stageLevelInfo = stage->GetLevelInfoOfDifficulty(SelectedDifficulty());
    // A stage scene still standing in for its content has nothing to fight: no team either.
    if (sections.empty()) return;
    // The section has to be on before SetPlayerPosition, which works from the active section, and
    // the team has to exist before anything that asks for the current klonder.
    EnableSection(0);
    LevelEnemies();
    BuildTeam();
    if (Player* player = PlayerCharacterContainer::Current()) player->EnableController();
    SetPlayerPosition();
    PetsSpawner::CreatePets();
    if (CameraBoundsController* rig = CameraBoundsController::instance.get()) {
        if (Player* player = PlayerCharacterContainer::Current()) rig->SetNewTarget(player->transform());
        rig->InitializeCamera();
    }
}

void Stage::BuildTeam() {
    GameManager* manager = GameManager::instance.get();
    bool chosen = false;
    // The selection may hold null slots, so its size says nothing: one filled slot is enough to
    // count as a choice.
    if (manager)
        for (const CharacterSelectData* k : manager->selectedCharactersData) chosen = chosen || k;
    if (!chosen) {
        // A stage opened without a choice (straight from a scene name) plays the roster's first klonder.
        const CharacterManager* roster = CharacterManager::instance.get();
        if (!manager || !roster || roster->characters.empty() || !roster->characters.front()) {
            engine::Log::Warning(
                "Stage: no klonder chosen and no roster to take one from; the stage plays without a team");
            return;
        }
        CharacterSelectData* first = roster->characters.front();
        engine::Log::Warning("Stage: no klonder chosen; " + first->data.characterName + " plays");
        // Written back to the manager so the fallback is seen as the selection by whatever reads
        // it later.
        manager->selectedCharactersData = GameManager::MakeSelection(first);
    }
    TeamBuilder::InstantiatePackages();
}

// Calls Start by hand on the fighters among the objectives of all sections, including sections
// that are still switched off. Objectives without a Character are passed over.
void Stage::LevelEnemies() {
    for (const auto& section : sections) {
        if (!section) continue;
        for (const auto& area : section->areas) {
            if (!area) continue;
            for (const auto& objective : area->objectives)
                if (objective)
                    if (Character* character = objective->GetComponent<Character>()) character->Start();
        }
    }
}

// An index outside the list is ignored. Other sections are left as they are; switching the old one
// off is up to the caller.
void Stage::EnableSection(int index) {
    if (index < 0 || index >= static_cast<int>(sections.size())) return;
    if (const auto& section = sections[static_cast<std::size_t>(index)])
        section->gameObject()->SetActive(true);
}

// Depends on the active section, so call it after a swap, not before. The camera is set up again
// even when there is no klonder or no start point to move to.
void Stage::SetPlayerPosition() {
    const Section* section = Section::GetActiveSection();
    if (!section) return;
    Player* player = PlayerCharacterContainer::Current();
    if (player && section->playerStartPoint) player->SetNewPosition(section->playerStartPoint->position());
    if (CameraBoundsController* rig = CameraBoundsController::instance.get()) rig->InitializeCamera();
}

void Stage::RepositionPets() {
    PetsSpawner::PositionPets();
}

void Stage::Update() {
    // Also freezes stageTime_ once the stage is complete, so the time star is judged on the time
    // of the clear and not on the payout's delays.
    if (PauseButton::isPaused || isComplete) return;
    // The game-over screens and a reward screen over them stop the clock: nobody plays then.
    const RewardMenu* rewards = RewardMenu::instance.get();
    const bool covered = GameOverMenu::IsShowing() || (rewards && rewards->IsShowing());
    if (!isTimerPause && !covered) stageTime_ += engine::Time::deltaTime();
    if (BattleScreenUI* hud = BattleScreenUI::instance.get()) hud->SetTimerText(StageTimeText());
    // The clock runs every frame, but completion is looked at only when this countdown has run
    // out, about once per interval.
    if (_intervalTimer > 0.0f) {
        _intervalTimer -= engine::Time::deltaTime();
        return;
    }
    _intervalTimer = interval;
    // The last entry alone decides the clear; earlier sections are not asked.
    if (sections.empty() || !sections.back() || !sections.back()->IsSectionComplete()) return;
    const Player* player = PlayerCharacterContainer::Current();
    // A clear does not count while the current klonder is dead. The countdown was already
    // restarted, so the check comes round again and succeeds once a living klonder is current.
    if (player && player->action && player->action->isDead) return;
    CheckComplete();
}

// Hours appear only when there are some: 65.4 s gives "1:05", while 3725 s gives h = 1, m = 62 %
// 60 = 2, s = 5 and so "1:02:05".
std::string Stage::FormatStageTime(float seconds) {
    const long long total = WholeSeconds(seconds);
    const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
    char text[48];
    if (h == 0)
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    return text;
}

std::string Stage::GetStageTimeString() const {
    return FormatStageTime(stageTime_);
}

const std::string& Stage::StageTimeText() {
    // Called every frame by Update, so the text is rebuilt only when the whole second changes.
    if (const long long whole = WholeSeconds(stageTime_); whole != textSeconds_) {
        stageTimeText_ = FormatStageTime(stageTime_);
        textSeconds_ = whole;
    }
    return stageTimeText_;
}

// The time star needs strictly less than 180 s. The completion star reads isComplete, so a result
// taken before CheckComplete has set it lacks that star.
StageCompletionData Stage::GetCompletionData() const {
    StageCompletionData run;
    run.starUnder3mins.completed = stageTime_ < kUnder3MinutesSeconds;
    run.starNoDeath.completed = !GameOverMenu::HasRevived();
    run.starStageComplete.completed = isComplete;
    return run;
}

// Pays for stars earned in this run and not held before. If the completion star is held and this
// run earns completion and no-death, only the no-death reward is added. It also reports each new
// star to analytics, so a second call for the same clear would report them again.
int Stage::GetGemCount() {
    const StageCompletionData run = GetCompletionData();
    const StageCompletionData& held = stageLevelInfo.completionData;
    int gems = 0;
    for (const StageCompletionData::StarNaming star : StageCompletionData::kGemPayoutOrder) {
        if (!run.Star(star).completed || held.Star(star).completed) continue;
        gems += held.Star(star).gemReward;
        Analytics::StarGained();
    }
    return gems;
}

void Stage::CheckComplete() {
    if (isComplete) return;
    engine::Log::Info("Complete!");
    // Set before anything else happens: Update stops polling, and GetCompletionData counts the
    // completion star.
    isComplete = true;
    DailyQuestManager::RegisterEvent(QuestEvent::COMPLETE_STAGE, 1, false);
    // Adds to the general event above, so a HARD clear registers both COMPLETE_STAGE and
    // COMPLETE_STAGE_HARD. A difficulty outside the three registers the general one alone.
    switch (SelectedDifficulty()) {
        case static_cast<int>(Difficulty::HARD):
            DailyQuestManager::RegisterEvent(QuestEvent::COMPLETE_STAGE_HARD, 1, false);
            break;
        case static_cast<int>(Difficulty::MEDIUM):
            DailyQuestManager::RegisterEvent(QuestEvent::COMPLETE_STAGE_MEDIUM, 1, false);
            break;
        case static_cast<int>(Difficulty::EASY):
            DailyQuestManager::RegisterEvent(QuestEvent::COMPLETE_STAGE_EASY, 1, false);
            break;
        default:
            break;
    }
    DialogueManager* dialogues = DialogueManager::instance.get();
    // When closing dialogues start, the payout waits for their end event; otherwise it goes on
    // directly.
    if (dialogues && dialogues->TryStageEndDialogues()) {
        dialogues->OnDialogueEndEvent.Add(
            [this] {
                // Taken off before the payout starts, so the end of a later dialogue cannot pay
                // the stage a second time.
                if (DialogueManager* d = DialogueManager::instance.get())
                    d->OnDialogueEndEvent.RemoveTag(this);
                OnStageComplete();
            },
            this, LifeToken());
        return;
    }
    OnStageComplete();
}

void Stage::OnStageComplete() {
    DailyQuestManager::RegisterUsedCharacterType();
    if (CoinMagnet* magnet = FindObjectOfType<CoinMagnet>()) magnet->LootAllCoins();
    // A fixed wait, not a signal from the magnet. The method is found by its name, so renaming it
    // means changing this string too.
    Invoke("OnAllGoldLooted", kPayoutDelay);
}

void Stage::OnAllGoldLooted() {
    if (Player* player = PlayerCharacterContainer::Current())
        if (CharacterMovement* movement = player->movement.get())
            Analytics::TotalStageDodge(movement->dodgeCount);
    StageFlagControl::SetStageCompletedFlag();
    // Must come before UpdateStageData: the gems are worked out against the stars held so far, and
    // once this run is merged in they could no longer be told apart as new.
    Award();
    Invoke("ShowVictory", kVictoryDelay);
    UpdateStageData();
    onStageComplete.Invoke();
    const StageInfo* stage = GameManager::GetSelectedStageInfo();
    if (GameManager::instance && stage && !IsTutorial(stage))
        Analytics::StageComplete(stage->chapterNumber, stage->stageNumber, SelectedDifficulty());
    Invoke("EndStage", 0.0f);
}

// Gives gold, the clear item and star gems, each to the inventory and to the victory menu. The two
// are checked separately, so a missing menu does not cost the player the reward.
void Stage::Award() {
    const int difficulty = SelectedDifficulty();
    const int gold = stageLevelInfo.GetGoldReward(difficulty);
    Inventory* inventory = Inventory::instance.get();
    VictoryMenu* victory = VictoryMenu::instance.get();
    if (inventory) inventory->AddCoins(gold, false);
    if (victory) victory->AddGoldReward(gold);

    if (StageInfo* stage = GameManager::GetSelectedStageInfo()) {
        const StageInfo::ClearItemReward item =
            stage->GetClearItemReward(difficulty, GlobalSettings::energyOn());
        if (item.item) {
            if (inventory) inventory->AddItem(item.item->inventoryItem, item.item->amount, false, true);
            if (victory) victory->AddItemReward(0, item.item);
            // The auto-loot cooldown is saved only when an item was really there to give.
            if (item.quickLoot) stage->SaveAutoLootCD();
        }
    }

    const int gems = GetGemCount();
    if (gems > 0) {
        if (inventory) inventory->AddGem(gems, false);
        if (victory) victory->AddGemReward(1, gems);
    }
}

void Stage::UpdateStageData() {
    StageInfo* stage = GameManager::GetSelectedStageInfo();
    if (!stage) return;
    if (IsTutorial(stage)) DataManager::Store().SetInt("FTUX", 1);
    // EASY has a record of its own; every other difficulty is written to hardLevel.
    StageLevelInfo& played =
        SelectedDifficulty() == static_cast<int>(Difficulty::EASY) ? stage->easyLevel : stage->hardLevel;
    // Merged before SaveStage below, so what is written includes this run. The star achievements
    // are refreshed only when UpdateData reports true.
    if (played.completionData.UpdateData(GetCompletionData())) AchievementManager::UpdateStars();
    stage->Init();
    DataManager::SaveStage(stage->chapterNumber, stage->stageNumber, stage->isEvent, stage->ToStageData());
    if (StageInfo* next = stage->GetNextStageInfo()) next->Init();
    if (ChapterInfo* chapter = stage->GetChapterInfo()) chapter->LoadChapterInfo();
}

void Stage::ShowVictory() {
    if (VictoryMenu* victory = VictoryMenu::instance.get()) victory->DisplayVictory();
}

void Stage::EndStage() {
    Player* player = PlayerCharacterContainer::Current();
    if (!player) return;
    // Controls go off first, so input cannot pull the klonder out of the victory pose.
    player->DisableController();
    if (player->movement) player->movement->Idle();
    if (PlayerAction* action = player->playerAction()) action->Victory();
}

void Stage::TutorialStageComplete() {
    if (IsTutorial(GameManager::GetSelectedStageInfo())) Analytics::TutorialStageComplete();
}

// Both numbers count from 1: chapter 1 is storyChapters[0], and in a chapter of 10 stages, stage
// 10 or higher is the last. An unknown chapter gives false.
bool Stage::IsLastStage(int chapter, int stage) {
    const ChapterManager* chapters = ChapterManager::instance.get();
    if (!chapters) return false;
    if (chapter - 1 < 0 || chapter - 1 >= static_cast<int>(chapters->storyChapters.size())) return false;
    const ChapterInfo* info = chapters->storyChapters[static_cast<std::size_t>(chapter - 1)];
    return info && stage >= static_cast<int>(info->stages.size());
}

void Stage::RemoveFromObjectives(engine::GameObject* object) {
    Section* section = Section::GetActiveSection();
    if (!section || !object) return;
    // Goes through the section's areas whether or not they are on, as the object may be listed in
    // one that is not active yet.
    for (const engine::Ref<SectionArea>& area : section->areas) {
        if (area) area->RemoveObjective(object);
    }
}

void Stage::AddToObjectives(engine::GameObject* object) {
    Section* section = Section::GetActiveSection();
    if (!section || !object) return;
    for (const engine::Ref<SectionArea>& area : section->areas) {
        // Only areas switched on take the object; if two are on at once, it joins both and each
        // has to wait for it.
        if (area && area->gameObject()->activeInHierarchy()) area->AddObjective(object);
    }
}

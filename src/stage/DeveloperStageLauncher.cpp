/*
 * Picks the next story stage and starts it on EASY. PlayNextStoryStage settles both the stage and
 * the klonder before it stores anything, so a launch refused with an error line leaves the earlier
 * selection as it was.
 */
#include "stage/DeveloperStageLauncher.h"

#include <string>

#include "core/flow/GameManager.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"

namespace {

constexpr int kEasy = static_cast<int>(StageInfo::Difficulty::EASY);

CharacterSelectData* FirstUnlockedKlonder() {
    if (!CharacterManager::instance) return nullptr;
    for (CharacterSelectData* k : CharacterManager::instance->characters)
        if (k && k->data.unlocked) return k;
    return nullptr;
}

// One filled slot is enough; a list of empty slots counts as no choice.
bool HasChosenKlonder() {
    if (!GameManager::instance) return false;
    for (const CharacterSelectData* k : GameManager::instance->selectedCharactersData)
        if (k) return true;
    return false;
}

}  // namespace

StageInfo* DeveloperStageLauncher::NextStoryStage() {
    if (!ChapterManager::instance) return nullptr;
    StageInfo* last = nullptr;
    for (const ChapterInfo* chapter : ChapterManager::instance->storyChapters) {
        if (!chapter) continue;
        for (StageInfo* stage : chapter->stages) {
            if (!stage) continue;
            if (stage->unlocked && !stage->easyLevel.completed) return stage;
            // Remembers each stage passed over. With 1-1 to 1-3 all cleared the loops run out and
            // 1-3 is returned to be played again.
            last = stage;
        }
    }
    return last;
}

bool DeveloperStageLauncher::PlayNextStoryStage() {
    StageInfo* stage = NextStoryStage();
    if (!stage) {
        engine::Log::Error("Developer: no story stage to play (no chapter manager or no story chapters)");
        return false;
    }
    // A null fallback can mean that a choice exists or that nobody is unlocked, so the next check
    // asks for the choice again to tell them apart.
    CharacterSelectData* fallback = HasChosenKlonder() ? nullptr : FirstUnlockedKlonder();
    if (!HasChosenKlonder() && !fallback) {
        engine::Log::Error("Developer: no klonder to play stage " + std::to_string(stage->chapterNumber) +
                           "-" + std::to_string(stage->stageNumber) + " with");
        return false;
    }
    // Stored before the level is played, because the battle screen reads its stage label and
    // difficulty from this selection.
    GameManager::SetSelectedStageInfo(stage, kEasy);
    if (fallback) GameManager::instance->selectedCharactersData = GameManager::MakeSelection(fallback);
    const StageLevelInfo level = stage->GetLevelInfoOfDifficulty(kEasy);
    engine::Log::Info("Developer: plays stage " + std::to_string(stage->chapterNumber) + "-" +
                      std::to_string(stage->stageNumber) + " on EASY (\"" + level.stageSceneName + "\")");
    level.Play();
    return true;
}

/*
 * Reloads the campaign's progress from storage and answers lookups and totals across its chapters.
 * A full reload runs CheckEventStages before LoadStagesData, because the second walks the list
 * that the first rebuilds. Static initialisers also connect the manager to the save code, for
 * imports, wipes and the listing of story stages. Those callbacks go through `instance` and change
 * nothing while no manager is there.
 */
#include "hub/ChapterManager.h"

#include <algorithm>

#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "core/settings/GlobalConstants.h"
#include "engine/core/SceneManager.h"
#include "hub/ChapterInfo.h"
#include "hub/StageInfo.h"
#include "services/PlayFabDataManager.h"

engine::FirstInstance<ChapterManager> ChapterManager::instance;

namespace {
// An import of stage records unlocks its chapter, then the chapters reload their stages.
const bool kUnlockAnswered = PlayFabDataManager::SetStoryChapterUnlock([](int chapterNumber) {
    // Chapter numbers start at 1, so number 3 is index 2, and number 0 becomes -1 and is refused.
    // False tells the caller that no chapter was unlocked.
    ChapterManager* chapters = ChapterManager::instance.get();
    const int index = chapterNumber - 1;
    if (!chapters || index < 0 || static_cast<std::size_t>(index) >= chapters->storyChapters.size() ||
        !chapters->storyChapters[static_cast<std::size_t>(index)])
        return false;
    chapters->storyChapters[static_cast<std::size_t>(index)]->UnlockChapter();
    return true;
});
// Re-reads the records for the event chapters already available; the remote switches are not
// consulted again here.
const auto kStagesImportJoined = PlayFabDataManager::StagesImported().Add([] {
    if (ChapterManager::instance) ChapterManager::instance->LoadStagesData();
});
// The data wipe derives the flags again from the emptied store.
const bool kReloadRegistered = SavedStateReload::Register("ChapterManager", [] {
    if (!ChapterManager::instance) return;
    ChapterManager::instance->CheckEventStages();
    ChapterManager::instance->LoadStagesData();
});
// The store keeps per-stage keys for every stage of the story chapters.
const bool kStagesListed = (DataManager::SetStoryStages([](const DataManager::StageVisitor& visit) {
                                if (!ChapterManager::instance) return;
                                for (const ChapterInfo* chapter : ChapterManager::instance->storyChapters) {
                                    if (!chapter) continue;
                                    for (const StageInfo* stage : chapter->stages)
                                        if (stage) visit(stage->chapterNumber, stage->stageNumber);
                                }
                            }),
                            true);
}  // namespace

void ChapterManager::Awake() {
    instance.Keep(this);
}

void ChapterManager::Start() {
    // A duplicate stops here; otherwise it would add a second scene listener and reload everything
    // again.
    if (instance.get() != this) return;
    // The `this` tag is what OnDestroy uses to remove the listener, so the two must stay the same.
    engine::SceneManager::sceneLoaded.Add(
        [this](engine::Scene scene, engine::LoadSceneMode) {
            if (scene.name() != GlobalConstants::SCENE_NAME_OVERWORLD) return;
            CheckEventStages();
            LoadStagesData();
        },
        this, LifeToken());
    // The listener hears only scene loads reported after it was added, so the first reload is done
    // directly.
    CheckEventStages();
    LoadStagesData();
}

void ChapterManager::OnDestroy() {
    engine::SceneManager::sceneLoaded.RemoveTag(this);
    instance.Release(this);
}

// `isEvent` picks the list, so a story and an event chapter may share a number. An event chapter
// that is switched off is not found.
ChapterInfo* ChapterManager::GetChapterInfo(int chapterNumber, bool isEvent) const {
    for (ChapterInfo* chapter : isEvent ? availableEventChapters : storyChapters)
        if (chapter && chapter->chapterNumber == chapterNumber) return chapter;
    return nullptr;
}

// Matches the object itself, not its chapterNumber, so a copy of a chapter would give -1.
int ChapterManager::GetChapterInfoIndex(const ChapterInfo* chapterInfo, bool isEvent) const {
    const auto& list = isEvent ? availableEventChapters : storyChapters;
    auto it = std::find(list.begin(), list.end(), chapterInfo);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Counts from the stages instead of the cached currentStars, so the total does not depend on
// LoadChapterInfo having run.
int ChapterManager::GetStoryStars() const {
    int n = 0;
    for (const ChapterInfo* chapter : storyChapters)
        if (chapter) n += chapter->CountStars();
    return n;
}

// Reads the list left by the last CheckEventStages, so a changed remote switch counts only after
// that has run again.
bool ChapterManager::IsEventUnlocked() const {
    return !availableEventChapters.empty() && hardModeRequiredStage &&
           hardModeRequiredStage->easyLevel.completed;
}

void ChapterManager::CheckEventStages() {
    // Emptied first, so repeated reloads do not list a chapter twice.
    availableEventChapters.clear();
    for (ChapterInfo* chapter : _eventChapters)
        if (chapter && chapter->IsActive()) availableEventChapters.push_back(chapter);
}

void ChapterManager::LoadStagesData() {
    for (auto* list : {&storyChapters, &availableEventChapters}) {
        for (ChapterInfo* chapter : *list) {
            if (!chapter) continue;
            // Records come before flags: in the opposite order the star counts would be taken from
            // the previous load. Both calls are virtual, which is how event chapters get their own
            // keys and end text.
            chapter->LoadStagesData();
            chapter->LoadChapterInfo();
        }
    }
}

/*
 * Derives a chapter's lock, star counts and completion from its stages and the saved unlock keys.
 * LoadStagesData fills the stages from storage, and LoadChapterInfo then turns them into the
 * cached flags. The unlock test reaches beyond the chapter: it asks ChapterManager for the chapter
 * before and for the campaign's star total. EventChapterInfo replaces both loading steps and
 * shares everything else.
 */
#include "hub/ChapterInfo.h"

#include <algorithm>
#include <cctype>

#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "hub/ChapterManager.h"
#include "hub/StageInfo.h"
#include "progression/AchievementManager.h"
#include "services/RemoteConfigManager.h"

// The template can be defined in this source file because both of its callers are here; a call
// from another source file would need the definition in the header.
template <class EventFlag>
void ChapterInfo::LoadStages(EventFlag eventFlag) {
    for (StageInfo* stage : stages)
        if (stage)
            stage->SetData(
                DataManager::GetStageData(stage->chapterNumber, stage->stageNumber, eventFlag(*stage)));
    // Every record first: a stage's Init reads the stars of the stage before it.
    for (StageInfo* stage : stages)
        if (stage) stage->Init();
}

void ChapterInfo::LoadStagesData() {
    LoadStages([](const StageInfo& stage) { return stage.isEvent; });
}

void ChapterInfo::LoadChapterInfo() {
    unlocked = IsUnlocked();
    currentStars = CountStars();
    maxStars = CountMaxStars();
}

bool ChapterInfo::IsUnlocked() {
    return isEvent || DataManager::IsChapterUnlocked(chapterNumber);
}

// all_of holds for an empty range, so a key with no characters is as blank as one made of spaces.
// The unsigned char parameter matters: isspace is undefined for the negative values a plain char
// can hold.
bool ChapterInfo::IsActive() const {
    const bool blank =
        std::all_of(remoteKey.begin(), remoteKey.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    return blank || RemoteConfigManager::GetValue(remoteKey).AsLong() == 1;
}

std::string ChapterInfo::GetLocalChapterName() const {
    return LocalizationTermConstants::GetLocalized(chapterName);
}

int ChapterInfo::CountStars() const {
    int n = 0;
    for (const StageInfo* stage : stages)
        if (stage) n += stage->CountStars();
    return n;
}

// Counts from the length of the list, so five stages give 5 x 6 = 30.
int ChapterInfo::CountMaxStars() const {
    return static_cast<int>(stages.size()) * STARS_PER_STAGE;
}

StageInfo* ChapterInfo::GetStageInfo(int stageNumber) const {
    for (StageInfo* stage : stages)
        if (stage && stage->stageNumber == stageNumber) return stage;
    return nullptr;
}

StageInfo* ChapterInfo::GetLastStage() const {
    return stages.empty() ? nullptr : stages.back();
}

ChapterInfo* ChapterInfo::GetPreviousChapter() const {
    if (!ChapterManager::instance) return nullptr;
    const int index = ChapterManager::instance->GetChapterInfoIndex(this, isEvent);
    const auto& story = ChapterManager::instance->storyChapters;
    if (index <= 0 || index - 1 >= static_cast<int>(story.size())) return nullptr;
    return story[index - 1];
}

bool ChapterInfo::IsAvailableForUnlock() const {
    const ChapterInfo* previous = GetPreviousChapter();
    const StageInfo* last = previous ? previous->GetLastStage() : nullptr;
    // A non-null `last` proves the manager exists, since GetPreviousChapter returns nullptr
    // without one; that is why `instance` is not tested again. The stars compared are those of the
    // whole story, not of the previous chapter alone: with 10 required, a total of 9 fails and 10
    // passes.
    return last && last->easyLevel.completed &&
           ChapterManager::instance->GetStoryStars() >= requiredStarsFromPrevStage;
}

// Does not test IsAvailableForUnlock, so the caller decides whether the unlock is due. Setting the
// flag here lets readers of `unlocked` see the change without another LoadChapterInfo.
void ChapterInfo::UnlockChapter() {
    DataManager::UnlockChapter(chapterNumber);
    AchievementManager::UnlockArea(chapterNumber);
    unlocked = true;
}

bool ChapterInfo::IsChapterComplete(bool allDifficulty) const {
    // Compares the cached counts, so this answer is as old as their last update, while the EASY
    // test below reads the stage itself.
    if (allDifficulty) return currentStars >= maxStars;
    const StageInfo* last = GetLastStage();
    return last && last->easyLevel.completed;
}

void EventChapterInfo::LoadStagesData() {
    // The chapter's flag, not each stage's: an event chapter's stages are stored as event stages.
    LoadStages([this](const StageInfo&) { return isEvent; });
}

void EventChapterInfo::LoadChapterInfo() {
    // The base runs first because it assigns `unlocked` too; the line after it must have the last
    // word.
    ChapterInfo::LoadChapterInfo();
    unlocked = true;
    if (!remoteDurationKey.empty())
        bannerData.eventEnd = RemoteConfigManager::GetValue(remoteDurationKey).AsString();
}

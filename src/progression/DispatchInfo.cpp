/*
 * Holds the state of one chapter's mission and moves it to and from the save data. SetDispatch
 * fixes the end time and rolls the outcome at once, so the result is known before the mission ends
 * and the clock alone decides when it counts as done. Save and Load carry that outcome along and
 * find their record by the chapter's index. Claim only empties the slot in memory.
 */
#include "progression/DispatchInfo.h"

#include "core/save/DataManager.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"
#include "progression/AchievementManager.h"
#include "progression/DispatchSystem.h"

DispatchInfo::DispatchStatus DispatchInfo::Dispatch::status() const {
    // The end moment itself already counts as done.
    return platform::Clock::Now() < endDate ? DispatchStatus::IN_PROGRESS : DispatchStatus::DONE;
}

bool DispatchInfo::IsUnlocked() const {
    return chapterInfo && chapterInfo->IsChapterComplete(false);
}

int DispatchInfo::ChapterIndex() const {
    if (!chapterInfo || !ChapterManager::instance) return -1;
    return ChapterManager::instance->GetChapterInfoIndex(chapterInfo, false);
}

// Without a new klonder the present one stays, so a call can move just the end. Even then the
// outcome is rolled again.
void DispatchInfo::SetDispatch(platform::DateTime newEndDate, CharacterSelectData* newCharacter) {
    if (!currentDispatch) currentDispatch.emplace();
    if (newCharacter) currentDispatch->character = newCharacter;
    currentDispatch->endDate = newEndDate;
    ComputeSuccessRate();
}

void DispatchInfo::ComputeSuccessRate() {
    if (!currentDispatch) return;
    const float chance = DispatchSystem::GetSuccessRate(chapterInfo, currentDispatch->character);
    // A chance of 65 succeeds on a draw of 40 and fails on 80. A chance of 100 or more cannot
    // fail.
    currentDispatch->success = chance >= engine::Random::Range(0.0f, 100.0f);
}

void DispatchInfo::Claim() {
    // Emptied before the badge check, so that the check no longer finds this mission.
    currentDispatch.reset();
    AchievementManager::RegisterEvent(AchievementEvent::COMPLETE_AREA_QUEST, 1, false);
    if (DispatchSystem::instance) DispatchSystem::instance->CheckDispatchNotif();
}

DispatchInfo::DispatchData DispatchInfo::ToData() const {
    DispatchData data;
    data.chapterIndex = ChapterIndex();
    if (currentDispatch) {
        data.endDateTick = currentDispatch->endDate.ticks;
        // Klonders are stored by roster index, as a pointer means nothing in the next session.
        data.characterIndex = CharacterManager::instance
                                  ? CharacterManager::instance->GetCharacterIndex(currentDispatch->character)
                                  : -1;
        data.success = currentDispatch->success;
    }
    return data;
}

// An empty slot writes nothing and leaves an older record in place, so freeing a slot needs a
// separate delete.
void DispatchInfo::Save() const {
    if (currentDispatch && ChapterIndex() >= 0) DataManager::SaveDispatchInfo(ToData());
}

// Replaces whatever the slot held, even when no record is found. CharacterManager must exist by
// then, because a klonder that cannot be looked up costs the record.
void DispatchInfo::Load() {
    currentDispatch.reset();
    const int index = ChapterIndex();
    if (index < 0) return;
    std::optional<DispatchData> data = DataManager::LoadDispatchData(index);
    if (!data) return;
    CharacterSelectData* character =
        CharacterManager::instance ? CharacterManager::instance->GetCharacter(data->characterIndex) : nullptr;
    if (!character) {
        engine::Log::Warning("Dispatch: DISPATCH" + std::to_string(index) + " names klonder " +
                             std::to_string(data->characterIndex) + ", who is not on the roster; dropped");
        // Deleted so that the next load does not meet the same unusable record.
        DataManager::DeleteDispatchData(index);
        return;
    }
    // Built directly and not through SetDispatch, which would roll a new outcome on each load.
    currentDispatch = Dispatch{character, platform::DateTime(data->endDateTick), data->success};
}

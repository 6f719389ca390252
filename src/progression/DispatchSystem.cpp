#include "progression/DispatchSystem.h"

#include "core/save/DataManager.h"
#include "hub/ChapterManager.h"

std::optional<DispatchInfo::DispatchData> DispatchSystem::GetCharacterDispatchInfo(int rosterIndex) {
    // Each story chapter holds at most one stored mission.
    const int chapters =
        ChapterManager::instance ? static_cast<int>(ChapterManager::instance->storyChapters.size()) : 0;
    for (int chapter = 0; chapter < chapters; ++chapter) {
        auto mission = DataManager::LoadDispatchData(chapter);
        if (mission && mission->characterIndex == rosterIndex) return mission;
    }
    return std::nullopt;
}

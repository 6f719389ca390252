/*
 * Draws distinct indexes by filling a pool with every index and removing each one as it is picked.
 */
#include "core/rules/Misc.h"

#include "engine/util/Log.h"
#include "engine/util/Random.h"

std::vector<int> Misc::CreateIndexesList(int count) {
    std::vector<int> list;
    for (int i = 0; i < count; ++i) list.push_back(i);
    return list;
}

int Misc::PickRandom(std::vector<int>& list, bool remove) {
    if (list.empty()) {
        engine::Log::Error("Misc.PickRandom: the list is empty");
        return -1;
    }
    // The result is used as an index, so this relies on the upper bound being exclusive.
    int index = engine::Random::Range(0, static_cast<int>(list.size()));
    int value = list[static_cast<std::size_t>(index)];
    if (remove) list.erase(list.begin() + index);
    return value;
}

std::vector<int> Misc::GetRandomIndexesNoRepeat(int listCount, int randomCount) {
    if (randomCount > listCount) {
        engine::Log::Warning("Misc.GetRandomIndexesNoRepeat: " + std::to_string(randomCount) + " asked of " +
                             std::to_string(listCount) + "; giving " +
                             std::to_string(listCount < 0 ? 0 : listCount));
        // Without this cap the pool would run dry and the remaining picks would each add -1.
        // Asking 5 of 3 becomes 3 draws.
        randomCount = listCount;
    }
    std::vector<int> left = CreateIndexesList(listCount);
    std::vector<int> picked;
    for (int i = 0; i < randomCount; ++i) picked.push_back(PickRandom(left, true));
    return picked;
}

#pragma once
#include <vector>

// Random picks of distinct indexes, drawn from the engine's random source.
class Misc {
public:
    // 0, 1, ..., count - 1 (empty for count <= 0).
    static std::vector<int> CreateIndexesList(int count);
    // A uniformly chosen entry, removed from the list when `remove` is set.
    // An empty list has nothing to give: -1, with an error line.
    static int PickRandom(std::vector<int>& list, bool remove);
    // `randomCount` distinct indexes from 0 .. listCount - 1 in the order drawn, each drawn from
    // the indexes still left. Asking for more than there are gives all of them (with a warning);
    // a count of 0 or less gives none.
    static std::vector<int> GetRandomIndexesNoRepeat(int listCount, int randomCount);
};

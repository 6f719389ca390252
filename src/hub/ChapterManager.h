#pragma once
#include <vector>

class ChapterInfo;

// The campaign's chapters.
class ChapterManager {
public:
    static ChapterManager* instance;

    std::vector<ChapterInfo*> storyChapters;  // story chapter N at position N - 1
};

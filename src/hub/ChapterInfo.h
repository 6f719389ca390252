#pragma once
#include <string>
#include <vector>

class StageInfo;

// A chapter's design data: its stages in order. Stage data is owned by the stage catalogue.
class ChapterInfo {
public:
    std::string chapterName = "HIDEOUT";  // localisation term
    int chapterNumber = 0;                // from 1
    bool isEvent = false;
    std::vector<StageInfo*> stages;

    void LoadChapterInfo() {}
};

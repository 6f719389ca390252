#pragma once
#include <string>
#include <vector>

#include "hub/EventStageBannerData.h"

class StageInfo;

// A chapter's design data (data/chapters.json): its stages in order, with the flags derived
// from storage (`unlocked`, `currentStars`, `maxStars`) kept beside it and never saved. The
// stages are owned by the campaign.
class ChapterInfo {
public:
    static constexpr int STARS_PER_STAGE = 6;

    virtual ~ChapterInfo() = default;

    EventStageBannerData bannerData;
    std::string chapterName = "HIDEOUT";  // localisation term
    int chapterNumber = 0;                // from 1: story chapter N is ChapterManager's storyChapters[N - 1]
    bool isEvent = false;
    std::string remoteKey;          // remote switch of an event chapter; blank: always on
    std::string remoteDurationKey;  // remote text shown as the event's end
    std::string bgImage;            // sprite id of its list tile
    int requiredStarsFromPrevStage = 10;
    int currentStars = 0;   // derived
    int maxStars = 30;      // derived: stages x 6
    bool unlocked = false;  // derived
    std::vector<StageInfo*> stages;

    // Reads every stage's saved record (all before the first Init), then runs each stage's Init.
    virtual void LoadStagesData();
    // unlocked, currentStars and maxStars.
    virtual void LoadChapterInfo();
    // An event chapter always; a story chapter when DataManager::IsChapterUnlocked.
    virtual bool IsUnlocked();

    // Blank remote key: on; otherwise the remote value must be exactly 1 (offline it reads 0).
    bool IsActive() const;
    std::string GetLocalChapterName() const;
    int CountStars() const;
    int CountMaxStars() const;
    StageInfo* GetStageInfo(int stageNumber) const;  // nullptr when absent
    StageInfo* GetLastStage() const;                 // nullptr without stages
    // The story chapter one position before this one; nullptr for the first and for one not listed.
    ChapterInfo* GetPreviousChapter() const;
    // The chapter before exists, its last stage's EASY is completed and the story stars reach
    // requiredStarsFromPrevStage.
    bool IsAvailableForUnlock() const;
    // Stores the unlock key, reports the area unlock to achievements, sets `unlocked`.
    void UnlockChapter();
    // All difficulties: every star earned; otherwise the last stage's EASY completed.
    bool IsChapterComplete(bool allDifficulty) const;

protected:
    // Reads each stage's record under the event flag `eventFlag` gives it.
    template <class EventFlag>
    void LoadStages(EventFlag eventFlag);
};

// An event chapter: always unlocked, its stages stored under the event keys, its end text from
// remote configuration.
class EventChapterInfo : public ChapterInfo {
public:
    EventChapterInfo() { isEvent = true; }

    void LoadStagesData() override;
    void LoadChapterInfo() override;
};

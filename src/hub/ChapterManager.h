#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class ChapterInfo;
class StageInfo;

// The campaign's chapters and its stored progress. A persistent manager: the first one is kept
// across scenes. At its start and on every load of "Over World" it re-reads every stage record
// and unlock key and the event switches, and derives the unlock flags from them.
class ChapterManager : public engine::Component {
public:
    static engine::FirstInstance<ChapterManager> instance;

    StageInfo* hardModeRequiredStage = nullptr;        // HARD of any stage opens once its EASY is completed
    StageInfo* eventRequiredStage = nullptr;           // the event mode button's gate
    std::vector<ChapterInfo*> storyChapters;           // story chapter N at position N - 1
    std::vector<ChapterInfo*> availableEventChapters;  // derived: the event chapters switched on
    std::vector<ChapterInfo*> _eventChapters;          // every event chapter of the design

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;
    // Joins the scene-loaded notification, then reloads.
    void Start() override;
    void OnDestroy() override;

    // The first chapter with that number among the available event chapters or the story chapters.
    ChapterInfo* GetChapterInfo(int chapterNumber, bool isEvent) const;
    // Its position in availableEventChapters or storyChapters; -1 when absent.
    int GetChapterInfoIndex(const ChapterInfo* chapterInfo, bool isEvent) const;
    // EASY and HARD stars of every story chapter (event chapters never count).
    int GetStoryStars() const;
    // An event chapter is switched on and the hard-mode gate stage's EASY is completed.
    bool IsEventUnlocked() const;
    // availableEventChapters = the event chapters whose IsActive(), in design order.
    void CheckEventStages();
    // Every story chapter, then every available event chapter: LoadStagesData, LoadChapterInfo.
    void LoadStagesData();
};

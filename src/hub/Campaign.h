#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "hub/ChapterInfo.h"
#include "hub/StageInfo.h"

namespace engine {
class DataRegistry;
}
class ChapterManager;
class ItemCatalogue;

// The campaign's design records:
//
// stages.json:   { "stages": [ { "id", "chapterNumber", "stageNumber", "isEvent", "eventName",
//                  "isTutorial", "recommendedType": "ROCK" | "PAPER" | "SCISSORS",
//                  "autolootTypes": [currency type names],
//                  "easyLevel" | "mediumLevel" | "hardLevel": { "level", "isUnlocked",
//                  "stageSceneName", "reward": { "item": <item id>, "amount" },
//                  "starGems": { "starStageComplete", "starUnder3mins", "starNoDeath" } } } ] }
// chapters.json: { "hardModeRequiredStage": <stage id>, "eventRequiredStage": <stage id>,
//                  "chapters": [ { "id", "chapterNumber", "chapterName", "isEvent", "remoteKey",
//                  "remoteDurationKey", "bgImage": <sprite id>, "requiredStarsFromPrevStage",
//                  "stages": [stage ids, in stage order] } ] }
//
// Story chapters are listed in chapter order and numbered from 1; a chapter's stages carry its
// number and are numbered from 1 in list order; every story stage sits in exactly one chapter.
// The tutorial stage belongs to no chapter. A record's stageSceneName must name a stage scene
// record ("stageScene") once that type is registered.
struct StageData {
    struct Reward {
        int item = -1;  // none
        int amount = 0;
    };
    StageInfo info;  // without its rewards
    Reward easyReward, mediumReward, hardReward;
};
struct ChapterData {
    ChapterInfo info;                 // without its stages
    std::vector<std::string> stages;  // stage ids
};
struct ChapterListData {  // chapters.json's own record
    std::string hardModeRequiredStage, eventRequiredStage;
};

// The stage and chapter objects the game plays with, made once from the loaded design data.
// The derived flags and the quick-loot item live in these objects for the run.
class Campaign {
public:
    static constexpr const char* kStageType = "stage";
    static constexpr const char* kChapterType = "chapter";
    static constexpr const char* kChapterListType = "chapterList";
    static constexpr const char* kChapterListId = "chapterList";
    // The stage scenes' own records, by scene name.
    static constexpr const char* kStageSceneType = "stageScene";

    static void RegisterStages(engine::DataRegistry& registry);
    static void RegisterChapters(engine::DataRegistry& registry);

    // A stage's three difficulty records with their field names ("easyLevel", ...).
    struct LevelField {
        const char* field;
        const StageLevelInfo* level;
    };
    static std::array<LevelField, 3> LevelFields(const StageInfo& stage);

    // The stages (rewards from `items`) and, when the chapter records are registered, the
    // chapters. From a registry whose last load was clean.
    void Take(const engine::DataRegistry& registry, const ItemCatalogue& items);
    void Clear();
    // Puts every stage and chapter back as its design record made it, in place (pointers to them
    // stay good): what a run derived or set in them (stars, unlocks, the quick-loot item, reward
    // pairs it changed) is gone, so the next run starts from the design data and its own store.
    void ResetRunState();

    struct StageRecord {
        std::string id;
        std::unique_ptr<StageInfo> info;
        StageData design;  // what `info` is made from
    };
    std::vector<StageRecord> stages;
    std::vector<std::unique_ptr<ChapterInfo>> chapters;  // in design order
    std::vector<ChapterData> chapterDesigns;             // beside `chapters`
    StageInfo* hardModeRequiredStage = nullptr;
    StageInfo* eventRequiredStage = nullptr;

    StageInfo* FindStage(const std::string& id) const;
    // Every scene name the stage records name, in record order, without repeats.
    std::vector<std::string> StageSceneNames() const;
    // The chapter manager's design fields: story chapters, every event chapter and the gates.
    void Fill(ChapterManager& manager) const;

private:
    // The stage object of a design record: the record's fields and fresh reward pairs.
    void MakeRunStage(StageInfo& stage, const StageData& design) const;
    const ItemCatalogue* items_ = nullptr;
};

// The shipped campaign as a player's save sees it: the keys its progress is stored under stay
// put, every story stage opens the next from 1-1 to the last boss, each chapter opens on its
// previous chapter's last stage and its stars, and each chapter's boss is one of the six bosses
// with defeat achievements of its own.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assembly/GameData.h"
#include "assembly/scenes/SceneData.h"
#include "combat/fighter/FighterData.h"
#include "core/save/DataManager.h"
#include "enemies/bosses/BossEnemyAction.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "hub/Campaign.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/StageInfo.h"
#include "stage/StageSceneData.h"
#include "support/ArenaFixture.h"
#include "support/FoundFixture.h"

namespace {

// The design data as the game loads it, and a chapter manager over its campaign.
struct ShippedCampaign {
    engine::DataRegistry registry;
    SceneData data;
    ChapterManager* manager = nullptr;

    // False (with the complaints in `errors`) when the data does not load.
    bool Load(std::string& errors) {
        GameData::RegisterTypes(registry);
        const engine::DataErrors found = registry.Load(engine::DataRegistry::DesignDataDir());
        errors = found.Message();
        return found.Empty() && data.Take(registry);
    }
    void MakeManager() {
        manager = engine::GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>();
        data.campaign.Fill(*manager);
    }
    // The record id of a chapter object of the campaign.
    std::string ChapterId(const ChapterInfo* chapter) const {
        const std::vector<std::string> ids = registry.Ids(Campaign::kChapterType);
        for (std::size_t i = 0; i < data.campaign.chapters.size() && i < ids.size(); ++i)
            if (data.campaign.chapters[i].get() == chapter) return ids[i];
        return "";
    }
    std::vector<StageInfo*> StoryStages() const {
        std::vector<StageInfo*> out;
        for (ChapterInfo* c : manager->storyChapters)
            out.insert(out.end(), c->stages.begin(), c->stages.end());
        return out;
    }
};

std::string Name(const StageInfo* s) {
    return s ? std::to_string(s->chapterNumber) + "-" + std::to_string(s->stageNumber) : "none";
}

class StoryCampaign : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        std::string errors;
        ASSERT_TRUE(campaign.Load(errors)) << errors;
        campaign.MakeManager();
    }
    void Reload() {
        ChapterManager::instance->CheckEventStages();
        ChapterManager::instance->LoadStagesData();
    }
    static void Save(const StageInfo* s, std::vector<int> easy, std::vector<int> hard = {0, 0, 0}) {
        DataManager::SaveStage(
            s->chapterNumber, s->stageNumber, s->isEvent,
            StageSavedData{s->chapterNumber, s->stageNumber, std::move(easy), std::move(hard)});
    }
    ShippedCampaign campaign;
};

// A save holds stage progress under "STAGE" + chapter + "_" + stage ("STAGEE" for event stages), chapter unlocks under
// "STAGE" + chapter + "unlock" and klonders by roster position (the team loadout, dispatch). These
// are the records saves already hold: each must keep its numbers and its place. New ones go after.
TEST_F(StoryCampaign, SavedKeysOfKnownStagesChaptersAndKlondersStayPut) {
    const std::vector<std::pair<const char*, const char*>> stageKeys = {
        {"chapter1_stage1", "STAGE1_1"}, {"chapter1_stage2", "STAGE1_2"}, {"chapter1_stage3", "STAGE1_3"},
        {"chapter1_stage4", "STAGE1_4"}, {"chapter1_stage5", "STAGE1_5"}, {"chapter2_stage1", "STAGE2_1"},
        {"chapter2_stage2", "STAGE2_2"}, {"chapter2_stage3", "STAGE2_3"}, {"chapter2_stage4", "STAGE2_4"},
        {"chapter2_stage5", "STAGE2_5"}, {"chapter3_stage1", "STAGE3_1"}, {"chapter3_stage2", "STAGE3_2"},
        {"chapter3_stage3", "STAGE3_3"}, {"chapter3_stage4", "STAGE3_4"}, {"chapter3_stage5", "STAGE3_5"},
        {"chapter4_stage1", "STAGE4_1"}, {"chapter4_stage2", "STAGE4_2"}, {"chapter4_stage3", "STAGE4_3"},
        {"chapter4_stage4", "STAGE4_4"}, {"chapter4_stage5", "STAGE4_5"}, {"chapter5_stage1", "STAGE5_1"},
        {"chapter5_stage2", "STAGE5_2"}, {"chapter5_stage3", "STAGE5_3"}, {"chapter5_stage4", "STAGE5_4"},
        {"chapter5_stage5", "STAGE5_5"}, {"chapter6_stage1", "STAGE6_1"}, {"chapter6_stage2", "STAGE6_2"},
        {"chapter6_stage3", "STAGE6_3"}, {"chapter6_stage4", "STAGE6_4"}, {"chapter6_stage5", "STAGE6_5"},
        {"event1_stage1", "STAGEE1_1"},  {"event1_stage2", "STAGEE1_2"},  {"event1_stage3", "STAGEE1_3"},
    };
    for (const auto& [id, key] : stageKeys) {
        SCOPED_TRACE(id);
        const StageInfo* stage = campaign.data.FindStage(id);
        ASSERT_NE(stage, nullptr) << "a stage players have stars on was removed";
        Store().DeleteAll();
        Save(stage, {1, 0, 0});
        EXPECT_TRUE(Store().HasKey(key)) << "stored as " << Name(stage);
    }

    // Story chapter n sits at list position n - 1; chapter 1 needs no key.
    const std::vector<std::pair<const char*, const char*>> chapterKeys = {{"chapter1", ""},
                                                                          {"chapter2", "STAGE2unlock"},
                                                                          {"chapter3", "STAGE3unlock"},
                                                                          {"chapter4", "STAGE4unlock"},
                                                                          {"chapter5", "STAGE5unlock"},
                                                                          {"chapter6", "STAGE6unlock"}};
    const auto& story = campaign.manager->storyChapters;
    ASSERT_GE(story.size(), chapterKeys.size());
    for (std::size_t i = 0; i < chapterKeys.size(); ++i) {
        const auto& [id, key] = chapterKeys[i];
        SCOPED_TRACE(id);
        EXPECT_EQ(campaign.ChapterId(story[i]), id);
        EXPECT_EQ(story[i]->chapterNumber, static_cast<int>(i) + 1);
        ASSERT_EQ(campaign.manager->GetChapterInfo(static_cast<int>(i) + 1, false), story[i]);
        if (!*key) continue;
        Store().DeleteAll();
        story[i]->UnlockChapter();
        EXPECT_TRUE(Store().HasKey(key));
    }

    const std::vector<std::pair<int, const char*>> roster = {
        {0, "TAVRIN"},  {1, "MAYOR"}, {2, "CHOWKAT"},    {3, "CRIZY"},
        {4, "TAONG_G"}, {5, "D3000"}, {6, "GEN_BANTAY"}, {7, "GIRLY"}};
    ASSERT_GE(campaign.data.klonders.size(), roster.size()) << "a klonder was removed";
    for (std::size_t i = 0; i < roster.size(); ++i) {
        SCOPED_TRACE("roster position " + std::to_string(i));
        EXPECT_EQ(campaign.data.klonders[i]->data.id, roster[i].first);
        EXPECT_EQ(campaign.data.klonders[i]->data.characterName, roster[i].second);
    }
}

// Clearing each story stage on EASY opens the next one the chapters list, and only that one;
// after the last story stage there is none.
TEST_F(StoryCampaign, EveryStoryStageOpensTheNextFromTheFirstToTheLastBoss) {
    const std::vector<StageInfo*> order = campaign.StoryStages();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), campaign.data.firstLevelStage);
    EXPECT_EQ(Name(order.front()), "1-1");
    EXPECT_EQ(Name(order.back()), "6-5");
    Reload();
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE("stage " + Name(order[i]));
        const StageInfo* next = i + 1 < order.size() ? order[i + 1] : nullptr;
        EXPECT_TRUE(order[i]->unlocked);
        if (next) {
            EXPECT_FALSE(next->unlocked) << Name(next) << " before " << Name(order[i]) << " is cleared";
        }
        EXPECT_EQ(order[i]->GetNextStageInfo(), next) << "got " << Name(order[i]->GetNextStageInfo());
        Save(order[i], {1, 0, 0});
        Reload();
        EXPECT_TRUE(order[i]->easyLevel.completed);
        if (next) {
            EXPECT_TRUE(next->unlocked);
        }
    }
}

// Chapter n (n = 2, 3, ...) becomes available only with chapter n - 1's last stage cleared on
// EASY and the story stars it asks: one star short, or the stars without that stage, is not enough.
TEST_F(StoryCampaign, EachChapterOpensOnThePreviousLastStageAndItsStars) {
    const auto& story = campaign.manager->storyChapters;
    ASSERT_GE(story.size(), 6u);
    enum class Case { OneStarShort, LastStageNotCleared, BothMet };
    for (std::size_t n = 2; n <= story.size(); ++n) {
        ChapterInfo* chapter = story[n - 1];
        const StageInfo* last = story[n - 2]->GetLastStage();
        const int required = chapter->requiredStarsFromPrevStage;
        std::vector<StageInfo*> before;  // the stages of the chapters before it
        for (std::size_t c = 0; c + 1 < n; ++c)
            before.insert(before.end(), story[c]->stages.begin(), story[c]->stages.end());
        ASSERT_GE(before.size(), 2u);
        for (Case save : {Case::OneStarShort, Case::LastStageNotCleared, Case::BothMet}) {
            // Clearing a stage takes the one before it too: two stars at least.
            if (save == Case::OneStarShort && required - 1 < 2) continue;
            SCOPED_TRACE("chapter " + std::to_string(n) + ", case " + std::to_string(static_cast<int>(save)));
            Store().DeleteAll();
            const int stars = save == Case::OneStarShort ? required - 1 : required;
            // The last stage and the stage before it (which opens it) cleared, unless the case
            // leaves the last one out: then it holds HARD stars only, which do not clear it.
            std::map<const StageInfo*, std::vector<int>> stored;  // six stars: EASY then HARD
            const StageInfo* opener = before[before.size() - 2];
            stored[opener] = {1, 0, 0, 0, 0, 0};
            stored[last] = save == Case::LastStageNotCleared ? std::vector<int>{0, 0, 0, 1, 0, 0}
                                                             : std::vector<int>{1, 0, 0, 0, 0, 0};
            int given = 2;
            for (const StageInfo* s : before)
                for (int star = 0; star < 6 && given < stars; ++star) {
                    std::vector<int>& six = stored.try_emplace(s, std::vector<int>(6, 0)).first->second;
                    const bool easyOfLast = s == last && save == Case::LastStageNotCleared && star < 3;
                    if (six[star] || easyOfLast) continue;
                    six[star] = 1;
                    ++given;
                }
            ASSERT_EQ(given, std::max(stars, 2)) << "the chapters before give too few stars";
            for (const auto& [s, six] : stored)
                StoryCampaign::Save(s, {six[0], six[1], six[2]}, {six[3], six[4], six[5]});
            Reload();
            ASSERT_FALSE(chapter->unlocked);
            EXPECT_EQ(campaign.manager->GetStoryStars(), given);
            EXPECT_EQ(chapter->IsAvailableForUnlock(), save == Case::BothMet);
        }
    }
}

// The fighters of the boss areas the story chapters end with, by chapter: EASY and HARD scenes.
std::vector<std::pair<int, std::string>> ChapterBosses(const ShippedCampaign& campaign) {
    std::vector<std::pair<int, std::string>> out;
    for (ChapterInfo* chapter : campaign.manager->storyChapters) {
        const StageInfo* last = chapter->GetLastStage();
        for (const StageLevelInfo* level : {&last->easyLevel, &last->hardLevel}) {
            const auto* scene =
                campaign.registry.Find<StageSceneData>(StageSceneData::kType, level->stageSceneName);
            if (!scene) continue;
            for (const auto& section : scene->sections)
                for (const auto& area : section.areas)
                    if (area.boss)
                        for (const auto& enemy : area.enemies)
                            out.emplace_back(chapter->chapterNumber, enemy.fighter);
        }
    }
    return out;
}

class StoryBosses : public ArenaFixture {};

// Each story chapter's boss builds into a boss that reports its own EASY and HARD defeats (the
// bosses' own tests show each reports them when beaten), and the six bosses end six chapters.
TEST_F(StoryBosses, EachChapterEndsInABossWithItsOwnDefeatAchievements) {
    ShippedCampaign campaign;
    std::string errors;
    ASSERT_TRUE(campaign.Load(errors)) << errors;
    campaign.MakeManager();
    const auto bosses = ChapterBosses(campaign);
    std::set<int> chapters;
    std::set<std::pair<AchievementEvent, AchievementEvent>> defeats;
    for (const auto& [chapter, fighter] : bosses) {
        SCOPED_TRACE("chapter " + std::to_string(chapter) + ": " + fighter);
        ArenaFighter boss = arena.SpawnEnemy(fighter, {3.0f, 0.0f});
        const auto* action = dynamic_cast<const BossEnemyAction*>(boss.action);
        const std::optional<BossEnemyAction::DefeatEvents> found =
            action ? std::optional(action->GetDefeatEvents()) : std::nullopt;
        engine::Object::Destroy(boss.body);
        Step();
        if (!found) continue;  // the boss's company
        const BossEnemyAction::DefeatEvents events = *found;
        chapters.insert(chapter);
        const std::string easy = AchievementEventName(events.easy), hard = AchievementEventName(events.hard);
        EXPECT_EQ(easy.substr(0, 7), "DEFEAT_");
        EXPECT_EQ(easy.substr(easy.size() - 5), "_EASY");
        EXPECT_EQ(hard, easy.substr(0, easy.size() - 5) + "_HARD");
        defeats.insert({events.easy, events.hard});
    }
    EXPECT_EQ(chapters.size(), campaign.manager->storyChapters.size()) << "a chapter ends without its boss";
    EXPECT_EQ(defeats.size(), 6u) << "the six bosses each end a chapter";
}

}  // namespace

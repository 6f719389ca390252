#include <gtest/gtest.h>

#include "combat/bounds/AreaBounds.h"
#include "core/events/ProgressEvents.h"
#include "core/save/DataManager.h"
#include "enemies/bosses/D300EnemyAction.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/Platform.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/ArenaScene.h"
#include "stage/FighterBuilder.h"
#include "stage/GameOverMenu.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/SectionTransitioner.h"
#include "stage/Stage.h"
#include "stage/StageSceneBuilder.h"
#include "stage/StageSceneData.h"
#include "support/CombatTestKit.h"
#include "support/FoundFixture.h"
#include "ui/overlays/FadeEffect.h"

using engine::GameObject;

namespace {

// Stage 1-1 of the shipped design data, built as the game builds it, with TAVRIN chosen.
class StageSceneBuilderTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        engine::DataRegistry& data = engine::DataRegistry::Main();
        if (!data.IsRegistered(StageSceneData::kType)) {
            ArenaScene::RegisterTypes(data);
            StageSceneData::Register(data);
            ASSERT_TRUE(data.Load().Empty());
            engine::EngineData::Apply(data);
        }
        klonder.data.characterName = "TAVRIN";
        klonder.package = FighterBuilder::Find("tavrin", FighterData::Kind::PLAYER);
        stage.chapterNumber = stage.stageNumber = 1;
        stage.easyLevel.level = stage.hardLevel.level = 1;
        stage.isTutorial = Tutorial();
        GameManager::SetSelectedStageInfo(&stage, Difficulty());
        GameManager::instance->selectedCharactersData = GameManager::MakeSelection(&klonder);
        StageSceneBuilder::BuildScene(SceneName());
        Step();
        run = Stage::instance.get();
    }

    // The tutorial stage in place of 1-1.
    virtual bool Tutorial() const { return false; }
    virtual std::string SceneName() const { return Tutorial() ? "Tutorial Stage" : "Stage 1-1"; }
    virtual int Difficulty() const { return 0; }
    static Section* Active() { return Section::GetActiveSection(); }
    static Player* Klonder() { return PlayerCharacterContainer::instance->currentPlayer.get(); }
    static void PutKlonder(float x) { Klonder()->SetNewPosition({x, 0.0f, 0.0f}); }

    // Clears the built stage as a player would, enemy by enemy and section by section: every
    // standing enemy falls, the klonder walks into each next area and onto each exit (its trigger),
    // and the stage is paid out; false when it never completes.
    bool ClearStage() {
        for (int round = 0; round < 20; ++round) {
            GameManager::KillAllEnemies();
            Step(70);  // past the next area and section polls
            Section* section = Active();
            if (!section) return false;
            for (const auto& area : section->areas)
                if (area && area->gameObject()->activeSelf() && !area->isActive) {
                    PutKlonder(area->transform()->position().x - 3.5f);  // the overlap with the one before
                    Step(70);
                }
            SectionTransitioner* exit = section->transitioner.get();
            if (exit && exit->gameObject()->activeSelf()) {
                PutKlonder(exit->transform()->position().x);
                Step(60);  // the fade over and back
            }
            if (run->isComplete) {
                Step(200);  // coins, then the payout 2 s later
                return true;
            }
        }
        return false;
    }

    CharacterSelectData klonder;
    StageInfo stage;
    Stage* run = nullptr;
};

TEST_F(StageSceneBuilderTest, BuildsTheRecordsSectionsAreasAndTheTeam) {
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->sections.size(), 2u);
    for (const auto& section : run->sections) EXPECT_EQ(section->areas.size(), 2u);
    EXPECT_EQ(Active(), run->sections[0].get());
    Player* player = PlayerCharacterContainer::instance->currentPlayer.get();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->transform()->position().x, -6.5f);
    // The first poll puts the klonder's area in play.
    Step(2);
    SectionArea* first = run->sections[0]->areas[0].get();
    EXPECT_TRUE(first->isActive);
    EXPECT_EQ(AreaBounds::GetActiveAreaBounds(), first->bounds.get());
}

TEST_F(StageSceneBuilderTest, TheExitFadeOutlivesTheSectionItSwitchesOff) {
    Step(2);
    SectionTransitioner* exit = run->sections[0]->transitioner.get();
    ASSERT_NE(exit, nullptr);
    exit->gameObject()->SetActive(true);
    exit->BeginTransition();
    Step(45);  // transitionSpeed 0.5 s: black after 0.25 s, clear 0.25 s later
    EXPECT_EQ(Active(), run->sections[1].get());
    EXPECT_FALSE(run->sections[0]->gameObject()->activeSelf());
    ASSERT_TRUE(FadeEffect::instance);
    EXPECT_FLOAT_EQ(FadeEffect::instance->imageEffect->color().a, 0.0f);
    EXPECT_FALSE(exit->gameObject()->activeSelf());
}

TEST_F(StageSceneBuilderTest, TheNextAreaTakesOverOnlyOnceTheKlonderStandsInIt) {
    Step(2);
    SectionArea* first = run->sections[0]->areas[0].get();
    SectionArea* second = run->sections[0]->areas[1].get();
    GameManager::KillAllEnemies();
    Step(180);  // the fallen leave once their death has played
    ASSERT_TRUE(first->isComplete());
    ASSERT_TRUE(second->gameObject()->activeSelf());
    // The second is open but not in play while the klonder stands in the first only.
    EXPECT_FALSE(second->isActive);
    EXPECT_EQ(AreaBounds::GetActiveAreaBounds(), first->bounds.get());
    // In the overlap of both: the second takes over, the first stays until the klonder leaves it.
    PutKlonder(-0.5f);
    Step(70);
    EXPECT_TRUE(second->isActive);
    EXPECT_EQ(AreaBounds::GetActiveAreaBounds(), second->bounds.get());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    PutKlonder(3.0f);
    Step(70);
    EXPECT_FLOAT_EQ(Klonder()->transform()->position().x, 3.0f);
    EXPECT_FALSE(first->gameObject()->activeSelf());
}

TEST_F(StageSceneBuilderTest, CompletionWaitsWhileTheKlonderIsDeadAndIsReportedOnce) {
    QuestRecorder quests;
    int payouts = 0;
    run->onStageComplete.Add([&] { ++payouts; });
    Step(2);
    run->sections.back()->isCompleted = true;
    Klonder()->action->isDead = true;  // down for good: the game-over screen's business
    Step(130);                         // two polls
    EXPECT_FALSE(run->isComplete);
    Klonder()->action->isDead = false;  // revived
    Step(70);
    ASSERT_TRUE(run->isComplete);
    run->CheckComplete();  // the cheat screen's call on a stage already ending
    EXPECT_EQ(quests.Values(DailyQuestManager::QuestEvent::COMPLETE_STAGE), std::vector<int>{1});
    EXPECT_EQ(quests.Values(DailyQuestManager::QuestEvent::COMPLETE_STAGE_EASY), std::vector<int>{1});
    Step(200);  // coins, then the payout 2 s later
    EXPECT_EQ(payouts, 1);
}

// The tutorial stage's areas report their levels by name: each opened area its start, each
// cleared one its completion, a defeat the failure of the area it came in.
class TutorialStageTest : public StageSceneBuilderTest {
protected:
    bool Tutorial() const override { return true; }
};

TEST_F(TutorialStageTest, TheAreaReportsCarryTheirLevelNames) {
    Step(2);
    auto levels = [] {
        std::vector<std::string> out;
        for (const auto& e : platform::Platform::AnalyticsLog().Events("engine"))
            if (e.kind.starts_with("level_"))
                out.push_back(e.kind + " " + e.name + " " + e.ParamText("difficulty"));
        return out;
    };
    EXPECT_EQ(levels(), std::vector<std::string>{"level_start tutorial 1-1 EASY"});
    GameManager::KillAllEnemies();
    Step(180);  // the fallen leave once their death has played
    EXPECT_EQ(levels(),
              (std::vector<std::string>{"level_start tutorial 1-1 EASY", "level_complete tutorial 1-1 EASY",
                                        "level_start tutorial 1-2 EASY"}));
    GameObject::Create("Game Over")->AddComponent<GameOverMenu>()->ShowGameOver();
    EXPECT_EQ(levels().back(), "level_fail tutorial 1-2 EASY");
}

// The robot D300 closes the tutorial as it closes chapter 6: beaten on 6-5 it reports its defeat
// by difficulty, beaten in the tutorial nothing, whatever the difficulty.
struct RobotStageCase {
    const char* scene;
    bool tutorial;
    int difficulty;
    std::vector<std::string> defeats;
};
void PrintTo(const RobotStageCase& c, std::ostream* os) {
    *os << c.scene << " " << c.difficulty;
}

class RobotBossStageTest : public StageSceneBuilderTest,
                           public ::testing::WithParamInterface<RobotStageCase> {
protected:
    bool Tutorial() const override { return GetParam().tutorial; }
    std::string SceneName() const override { return GetParam().scene; }
    int Difficulty() const override { return GetParam().difficulty; }
};

TEST_P(RobotBossStageTest, TheRobotIsTheLastBossAndReportsItsDefeatOnlyOnTheStoryStage) {
    const auto robots = engine::Object::FindObjectsOfType<D300EnemyAction>(true);
    ASSERT_EQ(robots.size(), 1u);
    EXPECT_TRUE(robots[0]->transform()->IsChildOf(run->sections.back()->transform()))
        << "in the last section";
    std::vector<std::string> defeats;
    ProgressEvents::Achievements().Add(
        [&](AchievementEvent e, int v, bool) {
            const std::string name = AchievementEventName(e);
            if (name.starts_with("DEFEAT_D3000")) defeats.push_back(name + " " + std::to_string(v));
        },
        this);
    ASSERT_TRUE(ClearStage()) << "every enemy beaten, the robot too";
    ProgressEvents::Achievements().RemoveTag(this);
    EXPECT_EQ(defeats, GetParam().defeats);
}

INSTANTIATE_TEST_SUITE_P(Stages, RobotBossStageTest,
                         ::testing::Values(RobotStageCase{"Tutorial Stage", true, 0, {}},
                                           RobotStageCase{"Tutorial Stage", true, 2, {}},
                                           RobotStageCase{"Stage 6-5", false, 0, {"DEFEAT_D3000_EASY 1"}},
                                           RobotStageCase{"Stage 6-5", false, 2, {"DEFEAT_D3000_HARD 1"}}));

// 1-1, 1-2 and 1-3 (the hard-mode gate) in chapter 1 on a chapter manager; the fixture's stage
// is 1-1.
class StageClearTest : public StageSceneBuilderTest {
protected:
    void SetUp() override {
        StageSceneBuilderTest::SetUp();
        for (StageInfo* s : {&stage, &second, &gate}) chapter.stages.push_back(s);
        second.chapterNumber = gate.chapterNumber = chapter.chapterNumber = 1;
        second.stageNumber = 2;
        gate.stageNumber = 3;
        auto* manager = GameObject::Create("Chapter Manager")->AddComponent<ChapterManager>();
        manager->storyChapters = {&chapter};
        manager->hardModeRequiredStage = &gate;
        Step();  // its start reloads the empty save
    }
    static void Reload() { ChapterManager::instance->LoadStagesData(); }

    StageInfo second, gate;
    ChapterInfo chapter;
};

TEST_F(StageClearTest, OneStarOn11Opens12AndHardWaitsForTheGateStage) {
    ASSERT_TRUE(stage.unlocked);
    ASSERT_FALSE(second.unlocked);
    // Slow and revived: only the cleared star.
    run->SetStageTime(200.0f);
    GameObject::Create("Game Over")->AddComponent<GameOverMenu>()->hasRevived = true;
    ASSERT_TRUE(ClearStage());
    EXPECT_EQ(DataManager::GetStageData(1, 1, false).normalStars, (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(second.unlocked);  // at once, before the hub's next reload
    EXPECT_TRUE(stage.easyLevel.completed);
    EXPECT_FALSE(stage.hardLevel.isUnlocked);
    Reload();
    EXPECT_TRUE(second.unlocked);
    EXPECT_FALSE(stage.hardLevel.isUnlocked);

    // The gate cleared on EASY (1-2 before it): 1-1's HARD opens with the hub's reload, unplayed.
    DataManager::SaveStage(1, 2, false, StageSavedData{1, 2, {1, 0, 0}, {}});
    Reload();
    ASSERT_TRUE(gate.unlocked);
    // The next stage scene in place of this one (the managers persist).
    for (GameObject* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (go != ChapterManager::instance->gameObject() && go != GameManager::instance->gameObject())
            GameObject::Destroy(go);
    Step();
    GameManager::SetSelectedStageInfo(&gate, 0);
    StageSceneBuilder::BuildScene("Stage 1-1");
    Step();
    run = Stage::instance.get();
    ASSERT_TRUE(ClearStage());
    EXPECT_TRUE(gate.easyLevel.completed);
    Reload();
    EXPECT_TRUE(stage.hardLevel.isUnlocked);
}

}  // namespace

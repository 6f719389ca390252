#include <gtest/gtest.h>

#include "combat/team/PlayerCharacterContainer.h"
#include "core/flow/GameManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/ui/Image.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "player/Player.h"
#include "stage/AreaBounds.h"
#include "stage/ArenaScene.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/SectionTransitioner.h"
#include "stage/Stage.h"
#include "stage/StageSceneBuilder.h"
#include "stage/StageSceneData.h"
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
        stage.chapterNumber = stage.stageNumber = 1;
        stage.easyLevel.level = 1;
        GameManager::SetSelectedStageInfo(&stage, 0);
        GameManager::instance->selectedCharactersData = GameManager::MakeSelection(&klonder);
        StageSceneBuilder::BuildScene("Stage 1-1");
        Step();
        run = Stage::instance.get();
    }

    static Section* Active() { return Section::GetActiveSection(); }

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

}  // namespace

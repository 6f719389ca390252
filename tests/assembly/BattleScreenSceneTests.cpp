// The "Battle Screen" scene as the stage launch loads it with stage 1-1.
#include "assembly/scenes/SceneData.h"
#include "combat/vitals/Vital.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "platform/FakeBackend.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/BattleScreenMenu.h"
#include "stage/BattleScreenUI.h"
#include "stage/Section.h"
#include "stage/SpecialAttackButton.h"
#include "stage/Stage.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/overlays/LoadingScreen.h"

namespace {

class BattleScreenSceneTest : public SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        ASSERT_TRUE(BootIntoFirstStage());
    }
};

}  // namespace

TEST_F(BattleScreenSceneTest, HudShowsTheStageAndItsBurstButtonBurstsByName) {
    BattleScreenUI* hud = BattleScreenUI::instance.get();
    ASSERT_TRUE(hud && Stage::instance);
    std::size_t areas = 0;
    for (const auto& section : Stage::instance->sections) areas += section->areas.size();
    EXPECT_EQ(hud->progressNodes.size(), areas);
    EXPECT_EQ(hud->stageNameText->text(), "1-1");
    EXPECT_EQ(hud->stageDifficultyText->text(), "Easy");
    EXPECT_FALSE(hud->stageTimerText->text().empty());

    // Movement hand LEFT (never set): the burst sits in the right-hand slot.
    BattleScreenMenu* menu = BattleScreenMenu::instance.get();
    ASSERT_TRUE(menu && menu->burstButton);
    EXPECT_EQ(menu->burstButton->transform()->parent(),
              static_cast<engine::Transform*>(menu->rightSkillRectTs.burstRectT.get()));
    engine::GameObject* button = engine::GameObject::Find("Burst Button");
    ASSERT_TRUE(button);
    EXPECT_TRUE(engine::GameObject::Find("Jump Attack"));
    EXPECT_TRUE(engine::GameObject::Find("Charge Attack"));

    // Full energy: the copied button's click reaches its own burst button.
    Player* player = PlayerCharacterContainer::instance->currentPlayer.get();
    player->energyVital->Init(player->energyVital->total, player->energyVital->total);
    int bursts = 0;
    menu->burstButton->onBurst.Add([&] { ++bursts; });
    Step();
    EXPECT_TRUE(menu->burstButton->burstFullEffects->activeSelf());
    button->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(player->energyVital->currentInt(), 0);
    EXPECT_TRUE(menu->burstFlash->activeSelf());
    EXPECT_FALSE(player->HasControl()) << "frozen under the flash";
    StepSeconds(0.6f);
    EXPECT_TRUE(player->HasControl());
    EXPECT_FALSE(menu->burstFlash->activeSelf());
}

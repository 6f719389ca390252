// The "Battle Screen" scene as the stage launch loads it with stage 1-1.
#include <array>
#include <string>
#include <vector>
#include "assembly/scenes/SceneData.h"
#include "combat/vitals/Vital.h"

#include "enemies/EnemyHpVisualizer.h"
#include "enemies/EnemySuperArmorVisualizer.h"
#include "enemies/boss/BossBattleUI.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "platform/FakeBackend.h"
#include "platform/Platform.h"
#include "player/ActionButton.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/BattleScreenMenu.h"
#include "stage/BattleScreenUI.h"
#include "stage/Section.h"
#include "stage/SpecialAttackButton.h"
#include "stage/Stage.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/safearea/SafeAreaUtility.h"

namespace {

// Boots through the normal flow into the first stage before each test. The assertion is fatal, so
// a failed boot skips the test body and no test reads HUD objects that were not made.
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
    // The progress bar has one node for each area of the stage, so the expected number is summed
    // over the sections and not written as a constant.
    std::size_t areas = 0;
    for (const auto& section : Stage::instance->sections) areas += section->areas.size();
    EXPECT_EQ(hud->progressNodes.size(), areas);
    EXPECT_EQ(hud->stageNameText->text(), "1-1");
    EXPECT_EQ(hud->stageDifficultyText->text(), "Easy");
    EXPECT_FALSE(hud->stageTimerText->text().empty());

    // Movement hand LEFT (never set): the burst sits in the right-hand slot.
    BattleScreenMenu* menu = BattleScreenMenu::instance.get();
    ASSERT_TRUE(menu && menu->burstButton);
    // The slot is held as a RectTransform, so it is cast to the base type for the comparison with
    // the parent.
    EXPECT_EQ(menu->burstButton->transform()->parent(),
              static_cast<engine::Transform*>(menu->rightSkillRectTs.burstRectT.get()));
    engine::GameObject* button = engine::GameObject::Find("Burst Button");
    ASSERT_TRUE(button);
    EXPECT_TRUE(engine::GameObject::Find("Jump Attack"));
    EXPECT_TRUE(engine::GameObject::Find("Charge Attack"));

    // Full energy: the copied button's click reaches its own burst button.
    Player* player = PlayerCharacterContainer::instance->currentPlayer.get();
    // Filling the gauge directly avoids having to fight for energy. The step after it gives the
    // HUD a frame to show the full effects before the press.
    player->energyVital->Init(player->energyVital->total, player->energyVital->total);
    int bursts = 0;
    menu->burstButton->onBurst.Add([&] { ++bursts; });
    Step();
    EXPECT_TRUE(menu->burstButton->burstFullEffects->activeSelf());
    // The press goes to the object found by name and the count is taken on the menu's burst
    // button, which shows that the two are connected. Press() skips touch input, which the HARD
    // stage test covers.
    button->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(player->energyVital->currentInt(), 0);
    EXPECT_TRUE(menu->burstFlash->activeSelf());
    EXPECT_FALSE(player->HasControl()) << "frozen under the flash";
    // 0.6 s is long enough for the flash to end and give control back.
    StepSeconds(0.6f);
    EXPECT_TRUE(player->HasControl());
    EXPECT_FALSE(menu->burstFlash->activeSelf());
}

namespace {

// Stage 1-1 on HARD.
class HardStageBurstTest : public SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        // The flag is static and can keep a value from an earlier test. Clearing it before the
        // boot means that the test's first assertion can pass only if loading this stage sets it.
        BattleScreenMenu::isBurstUnlock = false;  // left shut by an earlier tutorial stage
        ASSERT_TRUE(BootIntoFirstStage(2));
    }
    // A finger on the burst button's centre: down, then up, as a player taps it.
    static void TapBurst() {
        // The position is read from the live button on each tap, so the tap follows the layout.
        // Corners 0 and 2 are diagonal opposites and their mean is the centre: (800, 200) and
        // (1000, 400) give (900, 300).
        const auto* rect =
            static_cast<engine::RectTransform*>(engine::GameObject::Find("Burst Button")->transform());
        const auto c = rect->worldCorners();
        const engine::Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        // Both events carry the same finger id so that they form one tap, and the step between
        // them puts down and up on separate frames.
        engine::InputSource::PushTouch(3, at, engine::TouchPhase::Began);
        Step();
        engine::InputSource::PushTouch(3, at, engine::TouchPhase::Ended);
        Step();
    }
};

}  // namespace

// Taps go through the touch input, so an object covering the button or a button that takes no
// input would fail here. Three rounds are played because a special that does not end properly
// shows up on the next burst.
TEST_F(HardStageBurstTest, EveryFullGaugeBurstsWhenTheRealButtonIsTapped) {
    ASSERT_TRUE(BattleScreenMenu::isBurstUnlock) << "a stage that is not the tutorial opens the burst";
    BattleScreenMenu* menu = BattleScreenMenu::instance.get();
    ASSERT_TRUE(menu && menu->burstButton && menu->burstButton->gameObject()->activeInHierarchy());
    Player* player = PlayerCharacterContainer::instance->currentPlayer.get();
    int bursts = 0;
    menu->burstButton->onBurst.Add([&] { ++bursts; });
    // The fault: the first special never ended, so every later press during an attack did nothing.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        player->energyVital->Init(player->energyVital->total, player->energyVital->total);
        Step();
        ASSERT_TRUE(menu->burstButton->burstFullEffects->activeSelf());
        TapBurst();
        // The count has to equal the round, so a tap that bursts twice fails as much as one that
        // does nothing.
        EXPECT_EQ(bursts, round);
        EXPECT_EQ(player->energyVital->currentInt(), 0);
        EXPECT_TRUE(menu->burstFlash->activeSelf());
        StepSeconds(0.6f);
        EXPECT_TRUE(player->action->isSpecialAttackMode) << "the special plays after the flash";
        // The special has to end within the given limit before the next round may begin; the fatal
        // check stops the test there, as later rounds would fail for the same reason.
        ASSERT_TRUE(RunUntil([&] { return !player->action->isSpecialAttackMode; }, 300)) << "and ends";
        // A beam's special ends before the attack timer covering its clips and growth.
        ASSERT_TRUE(RunUntil([&] { return !player->action->isAttacking(); }, 60));
        EXPECT_TRUE(player->HasControl());
    }
}

namespace {

// Stage 1-1 on each device profile, with the boss bars shown as a boss fight brings them in.
class BossBarsLayoutTest : public SceneFlowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The profile is chosen before the boot, so the scene is laid out for that device from its
    // first frame.
    void SetUp() override {
        SceneFlowFixture::SetUp();
        UseDeviceProfile(GetParam());
        ASSERT_TRUE(BootIntoFirstStage());
    }
    // The safe area helper keeps static state that would outlast this device profile, so it is
    // cleared before the base fixture is torn down.
    void TearDown() override {
        SafeAreaUtility::ResetStatics();
        SceneFlowFixture::TearDown();
    }
    struct Box {
        std::string name;
        float x0, y0, x1, y1;
    };
    // Taking the smaller and larger of two opposite corners keeps x0 <= x1 and y0 <= y1 even for a
    // mirrored rectangle, which the overlap test relies on.
    static Box BoxOf(engine::GameObject* object) {
        const auto c = engine::RectTransform::From(object->transform())->worldCorners();
        return {object->name(), std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                std::max(c[0].y, c[2].y)};
    }
};

}  // namespace

TEST_P(BossBarsLayoutTest, BossBarsLeaveTheSkillButtonsFreeOnEitherHand) {
    BattleScreenMenu* menu = BattleScreenMenu::instance.get();
    ASSERT_TRUE(menu && menu->bossBattleUI && menu->burstButton && menu->jumpAttackButton &&
                menu->chargeButton);
    BossBattleUI* boss = menu->bossBattleUI.get();
    std::vector<engine::GameObject*> bars = {boss->bossHpVisualizer->gameObject(),
                                             boss->bossHpVsAnimation.get(),
                                             boss->bossSuperArmorVisualizer->gameObject()};
    // No boss fight runs here, so the bars are switched on by hand, and the step lets the layout
    // settle before it is measured.
    for (engine::GameObject* bar : bars) bar->SetActive(true);
    Step();
    const engine::Rect safe = platform::Platform::Device().SafeArea();
    // Both hands are tried in one boot, and the step after each switch comes before measuring, so
    // the boxes belong to the new side. Each side compares three bars with three buttons, nine
    // pairs.
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "skills on the left" : "skills on the right");
        left ? menu->SetSkillAlignLeft() : menu->SetSkillAlignRight();
        Step();
        std::vector<std::string> overlaps;
        for (engine::GameObject* bar : bars) {
            const Box b = BoxOf(bar);
            // Half a pixel of slack allows for rounding in the layout.
            EXPECT_TRUE(b.x0 >= safe.xMin() - 0.5f && b.x1 <= safe.xMax() + 0.5f &&
                        b.y0 >= safe.yMin() - 0.5f && b.y1 <= safe.yMax() + 0.5f)
                << b.name << " leaves the safe area";
            for (engine::GameObject* button :
                 {menu->burstButton->gameObject(), menu->jumpAttackButton->gameObject(),
                  menu->chargeButton->gameObject()}) {
                const Box k = BoxOf(button);
                // Two boxes overlap only when they do so on both axes. The comparisons are strict,
                // so a bar ending at x 500 beside a button starting at 500 merely touches it.
                if (b.x0 < k.x1 && k.x0 < b.x1 && b.y0 < k.y1 && k.y0 < b.y1)
                    overlaps.push_back(b.name + " over " + k.name);
            }
        }
        // Comparing with an empty list makes a failure print the name of each overlapping pair.
        EXPECT_EQ(overlaps, std::vector<std::string>{});
    }
}

// The layout test runs once for each profile name, with a fresh boot each time.
INSTANTIATE_TEST_SUITE_P(Profiles, BossBarsLayoutTest,
                         ::testing::Values("phone", "notched", "punchhole", "tablet"));

// The jump and charge buttons pressed in a fight: the cooldown and its overlay, what a press may
// cut, what a refused press costs, the cost label, and the klonder a press drives after a swap.
#include <gtest/gtest.h>

#include "combat/fighter/PetBonuses.h"
#include "combat/vitals/Vital.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/ActionButton.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/SkillData.h"
#include "player/UnlockablePlayerMoves.h"
#include "player/input/PlayerController.h"
#include "player/team/SwapManager.h"
#include "support/ArenaFixture.h"
#include "ui/widgets/CustomButton.h"

namespace {

class MoveButtonTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.klonderPosition = {-2.0f, 0.0f};
        o.enemyPositions = {{7.0f, 2.5f}};  // beyond the auto-aim's reach
        o.unlockMoves = true;
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        jump.id = "test_jump";
        jump.baseCooldown = 4.0f;
        jump.skillCost.cost = 30;
        // Both slots point at the same fixture member, so the skill must outlive the presses, and
        // a klonder swapped in has the same cost of 30 unless a test gives it another skill.
        for (int slot : {0, 1}) arena.Klonder(slot).playerAction()->jumpAttackSkill = &jump;
        jumpButton = MakeButton(UnlockablePlayerMovesName::JUMP_ATTACK);
        chargeButton = MakeButton(UnlockablePlayerMovesName::CHARGE_ATTACK);
        Step();
    }
    static ActionButton* MakeButton(UnlockablePlayerMovesName move) {
        engine::GameObject* root = engine::GameObject::Create("Move Button");
        engine::GameObject* face = engine::GameObject::Create("Face");
        face->transform()->SetParent(root->transform(), false);
        auto* button = root->AddComponent<ActionButton>();
        button->linkedAction = UnlockablePlayerMoveData::Of(move);
        button->customButton = face->AddComponent<CustomButton>();
        button->cooldownLayerImage = engine::GameObject::Create("Overlay")->AddComponent<engine::Image>();
        button->costTxt = engine::GameObject::Create("Cost")->AddComponent<engine::Text>();
        button->Awake();  // its button was given after it woke
        return button;
    }
    // A release over the button, as the click list runs it.
    static void Press(ActionButton* button) {
        button->OnPointerDown();
        button->customButton->onClick.Invoke();
    }
    // Looks up the active klonder on every call, so after a swap it reads the newcomer's stamina,
    // not that of the klonder it read before.
    float Stamina() const { return arena.ActiveKlonder().player()->staminaVital->current; }

    SkillData jump;
    ActionButton* jumpButton = nullptr;
    ActionButton* chargeButton = nullptr;
};

}  // namespace

TEST_F(MoveButtonTest, AJumpCoolsDownForItsSkillsCooldownAndTheOverlayEmptiesLinearly) {
    const float before = Stamina();
    Press(jumpButton);
    EXPECT_EQ(arena.ActiveKlonder().action->attackType, AttackType::JUMP);
    EXPECT_FLOAT_EQ(Stamina(), before - 30.0f);
    EXPECT_FLOAT_EQ(jumpButton->_cooldown, 4.0f);
    // Sixty frames are one second, so each pass takes a quarter off the four-second cooldown: 3/4
    // = 0.75 is left after the first, then 0.5 and 0.25.
    for (const float share : {0.75f, 0.5f, 0.25f}) {
        Step(60);
        EXPECT_NEAR(jumpButton->cooldownLayerImage->fillAmount(), share, 0.01f);
        // Read after the frames have run, so the comparison covers the press alone and not what
        // stamina did during that second.
        const float now = Stamina();
        Press(jumpButton);
        EXPECT_FLOAT_EQ(Stamina(), now) << "a press during the cooldown does nothing";
    }
    // The loop used 180 frames; 61 more make 241, one past the 240 of four seconds, which leaves
    // room for rounding in the summed frame times.
    Step(61);
    EXPECT_FALSE(jumpButton->isOnCooldown());
    EXPECT_FLOAT_EQ(jumpButton->cooldownLayerImage->fillAmount(), 0.0f);
}

TEST_F(MoveButtonTest, ARefusedPaymentStartsNoCooldown) {
    // Ten stamina out of 100 cannot pay the jump's 30.
    arena.ActiveKlonder().player()->staminaVital->Init(10, 100);
    Press(jumpButton);
    EXPECT_NE(arena.ActiveKlonder().action->attackType, AttackType::JUMP);
    EXPECT_FALSE(jumpButton->isOnCooldown());
    EXPECT_FLOAT_EQ(Stamina(), 10.0f);
}

TEST_F(MoveButtonTest, ABasicAttackIsCutShortAndAChargeAttackIsNot) {
    ArenaFighter k = arena.ActiveKlonder();
    k.playerAction()->Attack();
    ASSERT_TRUE(k.action->isAttacking());
    Press(jumpButton);
    EXPECT_EQ(k.action->attackType, AttackType::JUMP) << "the basic attack gave way";

    // Two seconds let the jump finish, so that the charge press is not refused because of it.
    Step(120);
    Press(chargeButton);
    ASSERT_EQ(k.action->attackType, AttackType::CHARGE);
    ASSERT_TRUE(k.action->isAttacking());
    // About two of the jump's four seconds would still be left. Clearing them means that only the
    // running charge attack can be what refuses the next press.
    jumpButton->_cooldown = 0.0f;
    // Taken after the charge attack has started, so its own cost does not show up as a cost of the
    // refused jump.
    const float stamina = Stamina();
    Press(jumpButton);
    EXPECT_EQ(k.action->attackType, AttackType::CHARGE);
    EXPECT_FLOAT_EQ(Stamina(), stamina);
    EXPECT_FALSE(jumpButton->isOnCooldown());
}

TEST_F(MoveButtonTest, TheCostLabelShowsThePetsReductionAndFollowsASwap) {
    // A reduction of 10 percent turns the cost of 30 into 30 * 0.9 = 27.
    PetBonuses::Sums() = {{Cats::ComputationStat::JUMP_COST_DOWN, 10.0f}};
    jumpButton->SetCostText();
    EXPECT_EQ(jumpButton->costTxt->text(), "27");
    // The sums are shared state: left in place, they would also lower the 45 expected below and
    // leak into later tests.
    PetBonuses::Sums().clear();

    // After a swap: the label shows the new klonder's cost, and a press drives the new klonder.
    SkillData dearer = jump;
    dearer.skillCost.cost = 45;
    ArenaFighter first = arena.ActiveKlonder();
    arena.Klonder(1).playerAction()->jumpAttackSkill = &dearer;
    arena.swaps->Swap(true);
    ArenaFighter second = arena.ActiveKlonder();
    // Without a real change of klonder the checks below would prove nothing about the swap, so the
    // test stops here.
    ASSERT_NE(second.character, first.character);
    arena.swaps->OnPlayerSwapInHandler.Invoke(second.player());  // its entrance ends
    Step();
    EXPECT_EQ(jumpButton->costTxt->text(), "45");
    Press(jumpButton);
    EXPECT_EQ(second.action->attackType, AttackType::JUMP);
    // The button must have moved to the new klonder's controller; otherwise a press would still
    // drive the one that left.
    EXPECT_EQ(jumpButton->playerController.get(), second.controller());
    // Measured from the total because the reserve has spent nothing before this press.
    EXPECT_FLOAT_EQ(second.player()->staminaVital->current, second.player()->staminaVital->total - 45.0f);
}

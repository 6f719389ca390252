// The klonder's moves on a klonder of the arena: what each move costs and when it is refused, the
// combo length its unlocks give, the dash attack, the charge and its armour, the crit rolled for
// every swing, hit or miss, and the move buttons shown by the unlocks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "combat/fighter/CharacterMovement.h"
#include "combat/vitals/Vital.h"
#include "core/save/DataManager.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "player/ActionButton.h"
#include "player/ChargeController.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/SkillData.h"
#include "player/StaminaNotifier.h"
#include "player/UnlockablePlayerMoves.h"
#include "progression/CatSystem.h"
#include "support/ArenaFixture.h"
#include "support/CombatTestKit.h"
#include "support/engine/EngineFixture.h"
#include "ui/widgets/CustomButton.h"

using Move = UnlockablePlayerMovesName;
using Stat = Cats::ComputationStat;
using QuestEvent = DailyQuestManager::QuestEvent;

namespace {

// Steps in one second of game time. StepUntil takes its limit in steps, so a condition that never
// comes true ends the wait.
constexpr int kSecond = 60;

// Runs on a full arena with the moves unlocked, so the tests go through the real player, stamina,
// movement and enemies. Tests that need a locked move lock it themselves.
class PlayerMovesTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.unlockMoves = true;
        return o;
    }
    ArenaFighter K() const { return arena.ActiveKlonder(); }
    // Reuses the arena's pet system if there is one, because the game reads its bonuses through
    // the single instance. The new list replaces the old stats completely.
    static void SetPets(std::initializer_list<Cats::CatStatValue> stats) {
        CatSystem* pets = CatSystem::instance.get();
        if (!pets) pets = engine::GameObject::Create("Pets")->AddComponent<CatSystem>();
        pets->computedStats = stats;
    }
};

TEST_F(PlayerMovesTest, EachMoveCostsItsStaminaLessThePetsReductionAndIsRefusedOneShort) {
    ArenaFighter k = K();
    Player* p = k.player();
    StaminaNotifier* notifier = k.playerAction()->staminaNotifier.get();
    ASSERT_TRUE(notifier);
    // Stand in for the shipped skills so that the costs are round numbers. The action keeps plain
    // pointers to them, so they must stay in scope for as long as the moves are used.
    SkillData jump, charge;
    jump.skillCost.cost = 30;
    charge.skillCost.cost = 10;
    k.playerAction()->jumpAttackSkill = &jump;
    k.playerAction()->chargeSkill = &charge;
    p->dodgeRollCost = 20;
    p->dashAttackCost = 15;
    SetPets({{Stat::DODGE_COST_DOWN, 15}, {Stat::JUMP_COST_DOWN, 10}, {Stat::CHARGE_COST_DOWN, 15}});

    const struct {
        const char* move;
        // A pointer to the paying method lets one loop put the four moves through the same two
        // checks.
        bool (Player::*pay)();
        int cost;
    } rows[] = {
        {"dodge roll", &Player::TryDodgeRoll, 17},       // 20 - int(0.15 x 20)
        {"jump attack", &Player::TryJumpAttack, 27},     // 30 - int(0.1 x 30)
        {"charge attack", &Player::TryChargeAttack, 9},  // 10 - int(0.15 x 10): 1.5 truncates to 1
        {"dash attack", &Player::TryDashAttack, 15},     // no reduction
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.move);
        // The notice sets this to 1, so it is cleared first; a value left by the previous row
        // would look like a notice for a paid move.
        notifier->_cooldown = 0;
        // Exactly the reduced price, so paying must leave 0. With one point less, 16 for the dodge
        // roll's 17, the move must be refused and the 16 kept.
        p->staminaVital->Init(row.cost, 100);
        EXPECT_TRUE((p->*row.pay)());
        EXPECT_FLOAT_EQ(p->staminaVital->current, 0.0f);
        EXPECT_LE(notifier->_cooldown, 0.0f) << "no notice for a paid move";
        p->staminaVital->Init(row.cost - 1, 100);
        EXPECT_FALSE((p->*row.pay)());
        EXPECT_FLOAT_EQ(p->staminaVital->current, static_cast<float>(row.cost - 1)) << "nothing is taken";
        EXPECT_FLOAT_EQ(notifier->_cooldown, 1.0f) << "the not-enough-stamina notice";
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Not enough stamina"));

    // A locked move is refused silently, whatever stamina is left.
    UnlockablePlayerMoveData::Of(Move::DODGE_ROLL)->Lock();
    notifier->_cooldown = 0;
    p->staminaVital->Init(100, 100);
    EXPECT_FALSE(p->TryDodgeRoll());
    EXPECT_FLOAT_EQ(p->staminaVital->current, 100.0f);
    EXPECT_LE(notifier->_cooldown, 0.0f);
    EXPECT_TRUE(p->TrySpecialAttack()) << "the burst button pays for the special";
}

// A step counts only if the klonder lists it and it is unlocked. The highest such step sets the
// length, and with none the combo has 3 hits.
TEST_F(PlayerMovesTest, TheComboLengthFollowsTheUnlockedComboSteps) {
    PlayerAction* a = K().playerAction();
    EXPECT_EQ(a->battleStats.maxAttackCounter, 5) << "the starting klonder lists both extra steps";
    auto* fourth = UnlockablePlayerMoveData::Of(Move::ATTACK_4TH);
    auto* fifth = UnlockablePlayerMoveData::Of(Move::ATTACK_5TH);
    const struct {
        std::initializer_list<Move> listed;
        bool fourthUnlocked, fifthUnlocked;
        int steps;
    } rows[] = {
        {{}, true, true, 3},
        {{Move::ATTACK_4TH}, true, true, 4},
        {{Move::ATTACK_5TH}, false, true, 5},  // the 5th alone is enough
        {{Move::ATTACK_4TH, Move::ATTACK_5TH}, true, false, 4},
    };
    for (const auto& row : rows) {
        a->unlockableMoves = UnlockablePlayerMoves::Of(row.listed);
        // The unlocked flag sits on the move's shared record, not on the klonder, so each row
        // writes both flags and inherits nothing from the row before.
        fourth->unlocked = row.fourthUnlocked;
        fifth->unlocked = row.fifthUnlocked;
        // The length is a stored number, so it has to be worked out again after the list or the
        // flags change.
        a->SetMaxAttackCounter();
        EXPECT_EQ(a->battleStats.maxAttackCounter, row.steps);
    }
}

TEST_F(PlayerMovesTest, TheArenasUnlocksLiveInMemoryWhileItLastsAndTheSaveKeepsItsOwn) {
    PlayerAction* a = K().playerAction();
    EXPECT_TRUE(a->unlockableMoves.IsMoveUnlocked(Move::DODGE_ROLL));
    EXPECT_TRUE(a->unlockableMoves.IsMoveUnlocked(Move::JUMP_ATTACK));
    // Keys in the save are MOVE plus the move's name. None may appear, or playing in the arena
    // would unlock moves for good.
    for (const char* key : {"MOVEJUMP_ATTACK", "MOVEDODGE_ROLL", "MOVECHARGE_ATTACK", "MOVEDASH_ATTACK"})
        EXPECT_FALSE(DataManager::Store().HasKey(key)) << key;
    a->LoadMovesData();  // a reload (a klonder starting later) keeps the arena's unlocks
    EXPECT_TRUE(a->unlockableMoves.IsMoveUnlocked(Move::DODGE_ROLL));

    // The arena's scene gone, the moves are the save's again: a saved unlock stays, the rest lock.
    DataManager::UnlockMove("JUMP_ATTACK");
    // This object holds the arena's unlocks. Once it is destroyed, the klonder's lookups fall back
    // to the save, with no reload call on the action.
    engine::GameObject* hold = engine::GameObject::Find("Arena Move Unlocks");
    ASSERT_TRUE(hold);
    engine::Object::Destroy(hold);
    // Lets the destruction take effect before the moves are asked for again.
    Step();
    EXPECT_TRUE(a->unlockableMoves.IsMoveUnlocked(Move::JUMP_ATTACK));
    EXPECT_FALSE(a->unlockableMoves.IsMoveUnlocked(Move::DODGE_ROLL));
    EXPECT_FALSE(a->unlockableMoves.IsMoveUnlocked(Move::CHARGE_ATTACK));
}

TEST_F(PlayerMovesTest, ATapWhileDashingIsADashAttackThatReportsItsKillsAsDash) {
    QuestRecorder quests;
    ArenaFighter k = K();
    k.movement->Dash();
    // Read after the dash has begun, so whatever the dash itself took is not mixed into the 15 for
    // the attack.
    const float stamina = k.player()->staminaVital->current;
    k.playerAction()->attackType = AttackType::CHARGE;  // what the last attack left
    engine::UiSystem::Install();
    // Press and release at the same point, with a frame stepped after each so that both phases are
    // seen, make a tap. It arrives while the dash is still running, which turns it into a dash
    // attack.
    engine::InputSource::PushTouch(0, {540, 960}, engine::TouchPhase::Began);
    Step();
    engine::InputSource::PushTouch(0, {540, 960}, engine::TouchPhase::Ended);
    Step();
    EXPECT_EQ(k.playerAction()->attackType, AttackType::DASH);
    EXPECT_FLOAT_EQ(k.player()->staminaVital->current, stamina - 15);
    EXPECT_FALSE(k.movement->isDashing);
    EXPECT_EQ(quests.Values(QuestEvent::DO_DASH_ATTACK), std::vector<int>{1});
    // Its clip's hit event lands on the grunt in front.
    ASSERT_TRUE(StepUntil([&] { return !quests.Values(QuestEvent::DAMAGE_DEALT).empty(); }, kSecond));
    // The grunt survives, and the count of 0 is still reported. It goes out under the dash event,
    // so the stale charge type was replaced before the hit landed.
    EXPECT_EQ(quests.Values(QuestEvent::KO_ENEMY_W_DASH_ATTACK), std::vector<int>{0});
}

TEST_F(PlayerMovesTest,
       ChargingArmoursTheKlonderTheChargeAttackKeepsArmourForItsLengthAndABasicAttackEndsIt) {
    PlayerAction* a = K().playerAction();
    a->StartCharge();
    EXPECT_TRUE(a->isCharging);
    EXPECT_EQ(a->fragmentArmorLevel, 1);
    EXPECT_EQ(a->fragmentArmorCount, 2);
    ASSERT_TRUE(StepUntil([&] { return a->isChargeReady; }, kSecond));
    // The charge time grows by whole frames, so it can pass 0.2 s by up to one frame.
    EXPECT_NEAR(a->chargeController->chargedDuration, 0.2f, 1.0f / 60);

    a->ChargeAttack();  // the skill grants 2 hits of armour for the attack
    EXPECT_EQ(a->attackType, AttackType::CHARGE);
    EXPECT_FALSE(a->isCharging);
    EXPECT_EQ(a->fragmentArmorCount, 2);
    // The end of the armour is a delayed call set up by the attack, separate from the attack
    // timer.
    EXPECT_TRUE(a->IsInvoking("ToNormalSturdyness"));
    StepUntil([&] { return !a->isAttacking(); }, 2 * kSecond);
    // One more frame, so that the delayed removal has run even if it falls due just as the attack
    // ends.
    Step();
    EXPECT_EQ(a->fragmentArmorCount, 0) << "gone when the attack ends";

    a->StartCharge();
    a->ContinueAttack();  // a combo step (the grunt flew off: aiming would run after it)
    EXPECT_EQ(a->fragmentArmorCount, 0);
    EXPECT_FALSE(a->isCharging);

    // A basic attack cut in while the charge attack's armour holds takes that armour away too.
    a->attackTimer = 0;
    a->ChargeAttack();
    ASSERT_EQ(a->fragmentArmorCount, 2);
    // Only the timer is cleared. The armour is still on, as just asserted, so its loss below must
    // come from the basic attack and not from the delayed removal.
    a->attackTimer = 0;
    a->ContinueAttack();
    EXPECT_EQ(a->fragmentArmorCount, 0);
    EXPECT_EQ(a->fragmentArmorLevel, 0);
}

TEST_F(PlayerMovesTest, TheCritIsRolledForEverySwingButBuiltOnlyWhenTheSwingFindsSomeone) {
    // With a rate of 100 the roll cannot fail, so a missing flair on the empty swing is not down
    // to luck.
    SetPets({{Stat::NORMAL_CRIT_RATE, 100}});
    PlayerAction* a = K().playerAction();
    const AttackHitValues* step = a->normalAttackHitValues.at(0);

    // The log is the evidence here, so it is emptied before each swing; otherwise the first
    // swing's lines would satisfy the checks on the second.
    engine::Log::ClearEntries();
    K().character->Flip(true);  // the grunt is behind: a swing at the air
    a->DoAttack(step);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Checking critrate: "));
    // The roll belongs to the swing and the flair to the hit. With nobody in reach there is a roll
    // but no hit.
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Info, "crit?")) << "no hit built, no crit flair";

    engine::Log::ClearEntries();
    K().character->Flip(false);
    const float hp = arena.Enemies().at(0).hp->current;
    a->DoAttack(step);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Checking critrate: "));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "crit?"));
    EXPECT_LT(arena.Enemies().at(0).hp->current, hp);
}

}  // namespace

namespace {

using ActionButtonTest = EngineFixture;

TEST_F(ActionButtonTest, AMoveButtonShowsOnlyWhileItsMoveIsUnlocked) {
    // ActionButton sits on the slot and hides the face, not its own object. It therefore keeps
    // running while the button is hidden and can bring it back.
    engine::GameObject* slot = engine::GameObject::CreateWith<engine::RectTransform>("Jump Slot");
    engine::GameObject* face = engine::GameObject::CreateWith<engine::RectTransform>("Jump Button");
    face->transform()->SetParent(slot->transform(), false);
    auto* button = slot->AddComponent<ActionButton>();
    button->customButton = face->AddComponent<CustomButton>();
    // A fresh record starts out locked, so the button has to vanish on the first frame.
    UnlockablePlayerMoveData jump;
    jump.moveName = Move::JUMP_ATTACK;
    button->linkedAction = &jump;
    Step();
    EXPECT_FALSE(face->activeSelf());
    // Nobody tells the button about this; it notices on its next frame.
    jump.unlocked = true;  // the tutorial unlocks it during the stage
    Step();
    EXPECT_TRUE(face->activeSelf());
    EXPECT_TRUE(button->customButton->interactable());
    // Visibility follows the unlock, and this state governs only whether the button can be
    // pressed, so a disabled button stays on screen.
    button->SetButtonState(ActionButton::ButtonState::DISABLED);
    EXPECT_TRUE(face->activeSelf());
    EXPECT_FALSE(button->customButton->interactable());
}

}  // namespace

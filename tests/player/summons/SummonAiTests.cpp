// A summoned cat fighting on its own: the target it picks, re-slotting when the target moves, the
// pauses between decisions, the way round a wall, and whose score its kills raise.
#include <gtest/gtest.h>

#include <vector>

#include "combat/combo/ComboManager.h"
#include "combat/fighter/FighterData.h"
#include "combat/hits/HitBox.h"
#include "combat/vitals/Vital.h"
#include "core/events/ProgressEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/Collision2D.h"
#include "player/summons/CharacterController.h"
#include "player/summons/SummonAction.h"
#include "player/summons/SummonMovement.h"
#include "stage/FighterBuilder.h"
#include "support/ArenaFixture.h"

using State = CharacterController::ControllerState;
using engine::Vector2;

namespace {

// An arena for one cat: a single klonder stands off to the lower left and two enemies face each
// other across the origin. Each test spawns its cat with SpawnCat and then reads or sets the
// brain's fields directly between steps.
class SummonAiTest : public ArenaFixture {
protected:
    // The enemies mirror each other, so a test chooses the cat's target by where it spawns: at x
    // 4.5 the right one is 2.5 away and the left one 6.5.
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.team = {"tavrin"};
        o.klonderPosition = {-6.0f, -2.0f};
        o.enemyPositions = {{2.0f, 0.0f}, {-2.0f, 0.0f}};  // both 2 from the cat
        return o;
    }
    struct Cat {
        ArenaFighter parts;
        CharacterController* brain = nullptr;
        SummonAction* action = nullptr;
    };
    // The cat is ready to be read on return: built from its data, tied to the active klonder and
    // stepped once, which gives the brain time to pick a target.
    Cat SpawnCat(Vector2 at) {
        const FighterData* data = FighterBuilder::Find("cat", FighterData::Kind::SUMMON);
        Cat c;
        c.parts = ArenaFighter(FighterBuilder::BuildSummon(*data, "cat", {at.x, at.y, 0.0f}));
        c.brain = c.parts.body->GetComponent<CharacterController>();
        c.action = static_cast<SummonAction*>(c.parts.action);
        // Set before the first step, so the cat never fights without a summoner to credit.
        c.action->summonerCharacter = arena.ActiveKlonder().character;
        Step();
        return c;
    }
};

}  // namespace

TEST_F(SummonAiTest, OfTwoEnemiesAtTheSameDistanceTheFirstInThePoolIsTaken) {
    Cat cat = SpawnCat({0.0f, 0.0f});
    ASSERT_TRUE(cat.brain->targetHitbox);
    EXPECT_EQ(cat.brain->targetHitbox.get(), arena.Enemies()[0].hitBox);
    // The klonder is no target: only the tags the cat fights.
    for (const auto& e : arena.Enemies()) e.action->invulnerableTimer = 100.0f;  // none can be hit
    // Cleared by hand so the next step has to search again instead of keeping the target it had.
    cat.brain->targetHitbox = nullptr;
    Step();
    EXPECT_FALSE(cat.brain->targetHitbox) << "nothing left to fight: it keeps searching";
}

TEST_F(SummonAiTest, ATargetThatMovesOneUnitMakesItChooseANewSlotOnItsOwnSide) {
    Cat cat = SpawnCat({4.5f, 0.0f});
    ASSERT_EQ(cat.brain->targetHitbox.get(), arena.Enemies()[0].hitBox);
    // A timer at zero makes a decision due on the next step, so the test need not wait out the
    // pause.
    cat.brain->decisionTimer = 0.0f;
    Step();
    ASSERT_EQ(cat.brain->controllerState, State::MOVING);
    EXPECT_GT(cat.brain->targetSlotPosition.x, 2.0f) << "right of the target, the side it stands on";
    // Choosing a new slot takes two decisions. The first notices the move and falls back to IDLE,
    // the second picks the slot and starts MOVING, so the timer is cleared before each.
    arena.Enemies()[0].body->transform()->SetPosition({2.0f, 1.0f, 0.0f});
    cat.brain->decisionTimer = 0.0f;
    Step();
    EXPECT_EQ(cat.brain->controllerState, State::IDLE);
    cat.brain->decisionTimer = 0.0f;
    Step();
    EXPECT_EQ(cat.brain->controllerState, State::MOVING);
    // The slot follows the target up from y 0 to y 1.
    EXPECT_NEAR(cat.brain->targetPosition.y, 1.0f, 0.01f);
}

TEST_F(SummonAiTest, ItWaitsTheEngagingPauseBeforeItsFirstAttackThenDecidesEveryTenthToWholeSecond) {
    Cat cat = SpawnCat({3.2f, 0.0f});  // just right of its target
    cat.brain->decisionTimer = 0.0f;
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return cat.brain->controllerState == State::ENGAGED; }, 120));
    // The pause may already have lost one frame when the state is first seen, hence the slack of a
    // sixtieth.
    EXPECT_NEAR(cat.brain->decisionTimer, 0.5f, 1.0f / 60.0f);
    EXPECT_FALSE(cat.action->isAttacking());
    // 40 steps are about 0.67 seconds, enough for the 0.5 second pause and a little over.
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return cat.action->isAttacking(); }, 40));
    // The attack's decision sets the next pause between 0.1 and 1 second. The slack is on the
    // lower end alone because the timer runs down.
    EXPECT_GE(cat.brain->decisionTimer, 0.1f - 1.0f / 60.0f);
    EXPECT_LE(cat.brain->decisionTimer, 1.0f);
}

TEST_F(SummonAiTest, AWallSendsItSidewaysAtMostEveryHalfSecond) {
    Cat cat = SpawnCat({7.0f, 0.0f});
    auto* movement = static_cast<SummonMovement*>(cat.parts.movement);
    // A contact made by hand: the wall touches at x 7.8, right of the cat at x 7, and its normal
    // points back left at the cat.
    engine::Collision2D wall;
    wall.contactCount = 1;
    wall.contacts[0].point = {7.8f, 0.0f};
    wall.contacts[0].normal = {-1.0f, 0.0f};
    std::vector<float> sideways;
    for (int i = 0; i < 60; ++i) {  // a wall touched for a second, every frame
        // Taken just before the collision call, so a change made by Step is not counted as a
        // sidestep.
        const engine::Vector3 before = cat.brain->targetPoint;
        movement->OnCollision(wall);
        if (cat.brain->targetPoint != before) {
            sideways.push_back(cat.brain->targetPoint.y);
            EXPECT_EQ(cat.brain->controllerState, State::ROAMING);
            // The way point keeps the cat's half width plus 0.1 off the wall: a half width of 0.4
            // would put it at 7.8 - 0.5 = 7.3.
            EXPECT_NEAR(cat.brain->targetPoint.x, 7.8f - (movement->characterHalfWidth + 0.1f), 1e-4f);
        }
        Step();
    }
    // 60 steps make one second: the first touch turns the cat, the next turn comes about 30 steps
    // later, and a third would fall due as the loop ends.
    ASSERT_EQ(sideways.size(), 2u) << "once, and again half a second later";
    const float y = cat.brain->yEngagingDistance;
    // Heights are measured from y 0, where the wall is touched. The cat may go up or down, so the
    // size alone is checked: between 1 and 1.5 times the engaging distance.
    for (float dy : sideways) {
        EXPECT_GE(std::abs(dy), y - 1e-4f);
        EXPECT_LE(std::abs(dy), 1.5f * y + 1e-4f);
    }
}

TEST_F(SummonAiTest, ACatsKillCountsInItsSummonersComboAndKnockOutQuests) {
    std::vector<QuestEvent> reported;
    ProgressEvents::Quests().Add([&](QuestEvent e, int, bool) { reported.push_back(e); }, this);
    SpawnCat({3.2f, 0.0f});
    const ArenaFighter& grunt = arena.Enemies()[0];
    // Leaves exactly 1 health: from 200 it would take 199.
    grunt.hp->Consume(grunt.hp->currentInt() - 1);  // one hit from down
    const int comboBefore = arena.combo->currentCombo;
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return !grunt.alive(); }, 300));
    EXPECT_GT(arena.combo->currentCombo, comboBefore);
    // Which of the three events is raised depends on the enemy's type, so one of them is enough.
    bool knockOut = false;
    for (QuestEvent e : reported)
        knockOut = knockOut || e == QuestEvent::KO_ENEMY_POWER_TYPE || e == QuestEvent::KO_ENEMY_SPEED_TYPE ||
                   e == QuestEvent::KO_ENEMY_TECH_TYPE;
    EXPECT_TRUE(knockOut);
    // The listener holds a reference to the local `reported`, so it has to go before that vector
    // does.
    ProgressEvents::Quests().RemoveTag(this);
}

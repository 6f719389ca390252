#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/vitals/Vital.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHpVital.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/util/Log.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/SwapManager.h"
#include "stage/FighterBuilder.h"
#include "support/ArenaFixture.h"
#include "tutorial/DialogueBox.h"

using engine::Vector2;
using engine::Vector3;
using State = EnemyController::ControllerState;

namespace {

// The klonder at the origin of a 16 x 6 area and no enemies: each test places its own grunts.
class EnemyControllerTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.klonderPosition = {0.0f, 0.0f};
        o.enemyPositions = {};
        return o;
    }

    struct Grunt {
        FighterParts parts;
        EnemyController* brain = nullptr;
        Enemy* enemy() const { return static_cast<Enemy*>(parts.character); }
        EnemyAction* action() const { return static_cast<EnemyAction*>(parts.action); }
        State state() const { return brain->state(); }
        Vector2 position() const { return parts.body->transform()->position().xy(); }
    };

    Grunt Spawn(Vector2 at, const std::string& id = "grunt") {
        const FighterData* data = FighterBuilder::Find(id, FighterData::Kind::ENEMY);
        Grunt g;
        if (!data) return g;
        g.parts = FighterBuilder::BuildEnemy(*data, id + " " + std::to_string(++spawned_),
                                             Vector3(at.x, at.y, 0.0f));
        g.brain = g.parts.body->GetComponent<EnemyController>();
        return g;
    }

    Character* Klonder() const { return arena.team->currentPlayer.get(); }

    // An enemy holding the slot on that side of the klonder.
    Grunt EngagedAt(bool right) {
        const float x = right ? 0.9f : -0.9f;
        Grunt g = Spawn({x, 0.0f});
        g.brain->hasControl = false;
        g.enemy()->state = static_cast<int>(State::ENGAGED);
        return g;
    }

    int spawned_ = 0;
};

}  // namespace

TEST_F(EnemyControllerTest, TheBuilderMakesAnEnemyFromItsRecordAlone) {
    Grunt g = Spawn({3.0f, 0.0f}, "scrapper");
    ASSERT_NE(g.brain, nullptr);
    Step();
    const FighterData* data = FighterBuilder::Find("scrapper", FighterData::Kind::ENEMY);
    EXPECT_EQ(g.parts.body->tag(), "Enemy");
    EXPECT_EQ(g.enemy()->element, WeaknessTriangle::Element::PAPER);
    EXPECT_EQ(g.action()->basicAttackHitValues, data->enemy.basicAttackHitValues);
    EXPECT_EQ(g.brain->attackSlotHitValues, data->enemy.attackSlotHitValues);
    EXPECT_FLOAT_EQ(g.brain->visionRadius, 5.0f);
    EXPECT_FLOAT_EQ(g.parts.movement->runningSpeed, 2.4f);
    EXPECT_EQ(g.parts.hp->currentInt(), 28);  // no game manager: multiplier 1
    EXPECT_EQ(g.parts.knockUp->knockUpTransform.get(), g.parts.visual->transform());
    EXPECT_EQ(g.parts.character->hitBox.get(), g.parts.hitBox);

    EXPECT_EQ(FighterBuilder::Find("tavrin", FighterData::Kind::ENEMY), nullptr);
    EXPECT_EQ(FighterBuilder::Find("nobody", FighterData::Kind::ENEMY), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "\"tavrin\" is not an enemy"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no fighter \"nobody\""));
}

TEST_F(EnemyControllerTest, TheKlonderBecomesTheTargetWithinVisionOnly) {
    Grunt near = Spawn({3.9f, 0.0f});
    Grunt far = Spawn({4.2f, 0.0f});
    Step();
    EXPECT_EQ(near.brain->targetCharacter.get(), Klonder());
    EXPECT_EQ(far.brain->targetCharacter.get(), nullptr);
    EXPECT_EQ(near.state(), State::IDLE);  // the first decision follows the next frame
}

// A second enemy on the same side takes the far slot and goes around the klonder: vertically
// when level with it, else to one engaging width beyond the slot.
TEST_F(EnemyControllerTest, TheSecondEnemyClaimsTheOtherSlotAndGoesAround) {
    struct Case {
        Vector2 at;
        bool vertical;
    };
    for (const Case& c : {Case{{2.0f, 0.4f}, true}, Case{{2.0f, 1.6f}, false}, Case{{2.0f, -0.5f}, true}}) {
        SCOPED_TRACE(c.at.ToString());
        Rebuild(Options());
        EngagedAt(true);
        Grunt g = Spawn(c.at);
        g.brain->targetCharacter = Klonder();
        Step();
        g.brain->DecideIdleState();
        ASSERT_EQ(g.state(), State::MOVING);
        EXPECT_FLOAT_EQ(g.brain->targetSlotPosition.x, -0.9f);
        g.brain->DecideMovingState();
        const Vector2 p = g.brain->targetPoint;
        if (c.vertical) {
            EXPECT_FLOAT_EQ(p.x, c.at.x);
            // Above the middle of the area it passes below the klonder, else above it.
            const float r = c.at.y > 0.0f ? -p.y : p.y;
            EXPECT_GE(r, 1.2f);
            EXPECT_LE(r, 2.5f);
        } else {
            EXPECT_FLOAT_EQ(p.x, -1.9f);
            EXPECT_FLOAT_EQ(p.y, c.at.y);
        }
    }
}

TEST_F(EnemyControllerTest, AnEnemyExactlyAboveTheKlonderTriesTheLeftSlotFirst) {
    Grunt g = Spawn({0.0f, 2.0f});
    g.brain->targetCharacter = Klonder();
    Step();
    g.brain->DecideIdleState();
    EXPECT_FLOAT_EQ(g.brain->targetSlotPosition.x, -0.9f);
}

// Both slots held: the third roams, deciding at twice its decision time, stops at the first
// decision after a slot frees and claims it at the next.
TEST_F(EnemyControllerTest, AThirdEnemyRoamsAtDoubledTimesAndClaimsAFreedSlot) {
    Grunt right = EngagedAt(true);
    EngagedAt(false);
    Grunt third = Spawn({3.0f, 1.0f});
    third.brain->minDecisionTime = third.brain->maxDecisionTime = 0.25f;
    Step();
    ASSERT_EQ(third.brain->targetCharacter.get(), Klonder());
    Step();  // decides in IDLE: no slot
    EXPECT_EQ(third.state(), State::ROAMING);
    // A decision that keeps it roaming waits twice its time.
    ASSERT_TRUE(StepUntil(
        [&] { return third.state() == State::ROAMING && third.brain->decisionTimer > 0.49f; }, 120));
    EXPECT_FLOAT_EQ(third.brain->decisionTimer, 0.5f);

    right.enemy()->state = static_cast<int>(State::IDLE);  // the right slot frees
    ASSERT_TRUE(StepUntil([&] { return third.state() != State::ROAMING; }, 40));
    EXPECT_EQ(third.state(), State::IDLE);
    EXPECT_FLOAT_EQ(third.brain->decisionTimer, 0.25f);  // stopped: not doubled
    ASSERT_TRUE(StepUntil([&] { return third.state() == State::MOVING; }, 20));
    EXPECT_FLOAT_EQ(third.brain->targetSlotPosition.x, 0.9f);
}

// An enemy already at its slot engages the moment it is given the point; its next decision
// (the attack) waits for the engaging pause, not a random time.
TEST_F(EnemyControllerTest, EngagingWaitsTheEngagingPauseBeforeTheFirstAttack) {
    Grunt g = Spawn({0.9f, 0.0f});
    g.brain->minDecisionTime = g.brain->maxDecisionTime = 0.05f;
    g.parts.character->FaceDestination(Klonder()->transform()->position());
    Step();
    Step();  // claims the right slot, where it stands
    ASSERT_EQ(g.state(), State::MOVING);
    g.brain->targetPoint = g.brain->targetSlotPosition;
    g.brain->MoveToTargetPoint();
    EXPECT_EQ(g.state(), State::ENGAGED);
    EXPECT_FLOAT_EQ(g.brain->decisionTimer, 0.5f);
    Step(29);  // 0.483 s
    EXPECT_FALSE(g.action()->isAttacking());
    Step(2);
    EXPECT_TRUE(g.action()->isAttacking());
    EXPECT_EQ(g.state(), State::ENGAGED);
}

TEST_F(EnemyControllerTest, AMovingEnemyGivesWayOnlyToOneStrictlyNearerToItsPoint) {
    struct Case {
        Vector2 other;
        bool givesWay;
    };
    // Both inside each other's step box; the point is (2.5, 1); the middle case is a tie.
    const Vector2 point{2.5f, 1.0f};
    const Vector2 own{2.375f, 2.0f};
    for (const Case& c :
         {Case{{2.5f, 1.75f}, true}, Case{{2.625f, 2.0f}, false}, Case{{2.625f, 2.25f}, false}}) {
        SCOPED_TRACE(c.other.ToString());
        Rebuild(Options());
        Grunt self = Spawn(own);
        Grunt other = Spawn(c.other);
        Step();
        for (Grunt* g : {&self, &other}) {
            g->brain->hasControl = false;
            g->enemy()->state = static_cast<int>(State::MOVING);
        }
        self.brain->targetPoint = point;
        // The other heads within 1.0 of the same point.
        other.parts.movement->targetMovementDestination =
            MovementDestination({2.5f, 1.5f, 0.0f}, MovementState::RUNNING);
        EXPECT_EQ(self.brain->IsGivingWayToFasterEnemy(), c.givesWay);
    }
}

// An enemy on its way to a slot stops once its klonder has moved a whole unit from where it
// stood at the claim, and claims again from where the klonder is now.
TEST_F(EnemyControllerTest, AKlonderMovedAWholeUnitSendsItsPursuerBackToClaimAgain) {
    const struct {
        float moved;
        bool claimsAgain;
    } rows[] = {{0.99f, false}, {1.0f, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.moved);
        Rebuild(Options());
        Grunt g = Spawn({3.0f, 0.0f});
        g.brain->targetCharacter = Klonder();
        Step();
        g.brain->hasControl = false;
        g.brain->DecideIdleState();
        ASSERT_EQ(g.state(), State::MOVING);
        const Vector2 claimed = g.brain->targetSlotPosition;
        Klonder()->SetNewPosition({-row.moved, 0.0f, 0.0f});
        g.brain->DecideMovingState();
        EXPECT_EQ(g.state(), row.claimsAgain ? State::IDLE : State::MOVING);
        if (!row.claimsAgain) continue;
        g.brain->DecideIdleState();
        ASSERT_EQ(g.state(), State::MOVING);
        EXPECT_FLOAT_EQ(g.brain->targetSlotPosition.x, claimed.x - row.moved);
        EXPECT_EQ(g.brain->targetPosition, Vector2(-row.moved, 0.0f));
    }
}

TEST_F(EnemyControllerTest, AnObstacleSendsTheEnemyRoamingSidewaysAlongIt) {
    Grunt g = Spawn({2.0f, 0.0f});
    Step();
    engine::ContactPoint2D contact;
    contact.point = {7.7f, 0.0f};
    contact.normal = {-1.0f, 0.0f};
    g.brain->OnObstacleCollided(contact);
    EXPECT_EQ(g.state(), State::ROAMING);
    const Vector2 p = g.brain->targetPoint;
    EXPECT_NEAR(p.x, 7.7f - (g.parts.movement->characterHalfWidth + 0.1f), 1e-5f);
    EXPECT_GE(std::abs(p.y), 1.0f);
    EXPECT_LE(std::abs(p.y), 1.5f);
    EXPECT_TRUE(g.parts.movement->targetMovementDestination.has_value());
}

TEST_F(EnemyControllerTest, AfterASwapEveryEnemyPursuesTheNewKlonder) {
    Grunt a = Spawn({2.0f, 0.0f});
    Grunt b = Spawn({-2.0f, 1.0f});
    Grunt c = Spawn({3.0f, -1.0f});
    Step(3);
    Character* before = Klonder();
    for (const Grunt* g : {&a, &b, &c}) ASSERT_EQ(g->brain->targetCharacter.get(), before);
    arena.swaps->Swap(true);
    Character* after = Klonder();
    ASSERT_NE(after, before);
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const Grunt* g : {&a, &b, &c})
                if (g->brain->targetCharacter.get() != after) return false;
            return true;
        },
        120));
}

TEST_F(EnemyControllerTest, WithoutControlTheDecisionTimerHolds) {
    Grunt g = Spawn({2.0f, 0.0f});
    Step();
    g.brain->decisionTimer = 0.4f;
    g.brain->hasControl = false;
    Step(30);
    EXPECT_FLOAT_EQ(g.brain->decisionTimer, 0.4f);
}

// An enemy that comes on while a dialogue shows waits without control; a hidden box holds nobody.
TEST_F(EnemyControllerTest, AnEnemyWakingDuringADialogueHasNoControl) {
    auto* box = engine::GameObject::Create("Dialogue")->AddComponent<DialogueSystem::DialogueBox>();
    box->dialogueObject = engine::GameObject::Create("Dialogue Image");
    Grunt held = Spawn({3.0f, 0.0f});
    EXPECT_FALSE(held.brain->hasControl);

    box->dialogueObject->SetActive(false);
    Grunt free = Spawn({-3.0f, 0.0f});
    EXPECT_TRUE(free.brain->hasControl);
}

// Enemies that no hit could reach at that moment still die, each once, with its death event.
TEST_F(EnemyControllerTest, KillAllEnemiesKillsTheDownTheAloftAndTheArmouredOnce) {
    Grunt down = Spawn({5.0f, 0.0f});
    Grunt aloft = Spawn({-5.0f, 0.0f}, "bruiser");
    Grunt armoured = Spawn({6.0f, 2.0f}, "bruiser");
    Step();
    down.action()->Down(false);
    BezeirCurve arc = *FighterBuilder::Find("grunt", FighterData::Kind::ENEMY)->knockUpDefault;
    aloft.action()->KnockUp(arc);
    armoured.action()->SetSuperArmor(2, 3, false);
    armoured.action()->sturdyLevel = 1;
    armoured.action()->SetInvulnerableTimer(5.0f);
    Step();
    ASSERT_TRUE(down.action()->isDown());
    ASSERT_TRUE(aloft.parts.movement->isAirborne());
    ASSERT_FALSE(armoured.enemy()->CanBeHit(false));

    int deaths = 0;
    GameEventManager::RegisterDeathEvent([&deaths](Character&) { ++deaths; });
    GameManager::KillAllEnemies();
    GameManager::KillAllEnemies();
    EXPECT_EQ(deaths, 3);
    for (const Grunt* g : {&down, &aloft, &armoured}) {
        EXPECT_TRUE(g->action()->isDead);
        EXPECT_EQ(g->parts.hp->currentInt(), 0);
        EXPECT_FALSE(g->brain->hasControl);
    }
}

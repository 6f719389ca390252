// The auto-aim of a basic attack, on a klonder of the arena standing at the origin and facing
// right, with one grunt placed around it: the first rule that applies decides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/fighter/CharacterMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/util/Log.h"
#include "player/AutoAimController.h"
#include "player/PlayerAction.h"
#include "support/ArenaFixture.h"

using engine::Vector2;
using Request = AutoAimController::AutoAimInfo::RequestAction;

namespace {

constexpr int kSecond = 60;

class AutoAimTest : public ArenaFixture {
protected:
    // The first combo step reaches x 0..1.2 and y 0..0.8 from the klonder; the widened box 0.2
    // further each way; the auto-walk probe x 0..6.
    void Place(Vector2 enemy, bool wall = false) {
        ArenaOptions o;
        o.klonderPosition = {0, 0};
        o.enemyPositions = {enemy};
        Rebuild(o);
        k = arena.ActiveKlonder();
        aim = k.autoAim();
        if (wall) {
            // Between the klonder and a grunt just out of reach in front.
            engine::GameObject* w = engine::GameObject::Create("Test Wall");
            w->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
            w->transform()->SetPosition(engine::Vector3(0.6f, 0.0f, 0.0f));
            w->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
            w->AddComponent<engine::BoxCollider2D>()->SetSize({0.1f, 3.0f});
            Step();
        }
    }

    ArenaFighter k;
    AutoAimController* aim = nullptr;
};

TEST_F(AutoAimTest, TheFirstRuleThatAppliesDecidesHowTheAttackIsAimed) {
    const std::vector<std::string> enemies{"Enemy"}, none;
    const struct {
        const char* where;
        Vector2 enemy;
        bool wall;
        bool secondary;  // the grunt's tag only among the secondary targets
        bool attacks, turns;
        float shift;  // along x
        bool walks;
    } rows[] = {
        {"in reach in front", {0.9f, 0.2f}, false, false, true, false, 0, false},
        {"in reach behind", {-0.9f, 0.2f}, false, false, true, true, 0, false},
        {"just out of reach in front", {1.65f, 0.2f}, false, false, true, false, 0.45f, false},
        {"just out of reach behind", {-1.65f, 0.2f}, false, false, true, true, -0.45f, false},
        {"just out of reach behind a wall", {1.65f, 0.2f}, true, false, false, false, 0, true},
        {"secondary in reach in front", {0.9f, 0.2f}, false, true, true, false, 0, false},
        {"secondary in reach behind", {-0.9f, 0.2f}, false, true, true, false, 0, false},
        {"secondary just out of reach", {1.65f, 0.2f}, false, true, true, false, 0, false},
        {"secondary far in front", {4.0f, 0.0f}, false, true, true, false, 0, false},
        {"far in front", {4.0f, 0.0f}, false, false, false, false, 0, true},
        {"beyond the run-to probe", {7.0f, 0.0f}, false, false, true, false, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        Place(row.enemy, row.wall);
        aim->priorityTags = row.secondary ? none : enemies;
        aim->otherTags = row.secondary ? enemies : none;
        k.playerAction()->Attack();
        EXPECT_EQ(k.action->isAttacking(), row.attacks);
        EXPECT_EQ(k.character->isFlipped, row.turns);
        EXPECT_NEAR(k.position().x, row.shift, 1e-4f);
        EXPECT_EQ(aim->isActive, row.walks);
        EXPECT_EQ(k.movement->targetMovementDestination.has_value(), row.walks);
    }
}

TEST_F(AutoAimTest, ARunToATargetHoldsTapsAndEndsWithoutAnAttackOnArrival) {
    Place({4.0f, 0.0f});
    EXPECT_EQ(aim->StartAutoAim(k.playerAction()->normalAttackHitValues[0]).requestAction,
              Request::CANCEL_ATTACK);
    const auto destination = k.movement->targetMovementDestination->targetDestination;

    // A tap on the way is held again; the run keeps its target even when the grunt moves.
    Step(5);
    arena.Enemies().at(0).body->transform()->SetPosition(engine::Vector3(4.0f, 0.8f, 0.0f));
    EXPECT_EQ(aim->StartAutoAim(k.playerAction()->normalAttackHitValues[0]).requestAction,
              Request::CANCEL_ATTACK);
    EXPECT_EQ(k.movement->targetMovementDestination->targetDestination, destination);

    ASSERT_TRUE(StepUntil([&] { return !aim->isActive; }, 3 * kSecond));
    EXPECT_NEAR(k.position().x, destination.x, 0.15f);
    EXPECT_FALSE(k.action->isAttacking()) << "arriving is not attacking";
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Disabling"));
}

TEST_F(AutoAimTest, AnObstacleOnTheRunEndsItWithTheAttackButNotOnceTheRunIsOver) {
    Place({1.65f, 0.2f}, true);
    k.playerAction()->Attack();
    ASSERT_TRUE(aim->isActive);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Blocked by: Test Wall"));
    ASSERT_TRUE(StepUntil([&] { return k.action->isAttacking(); }, kSecond)) << "the wall stops the run";
    EXPECT_FALSE(aim->isActive);
    EXPECT_FALSE(k.movement->targetMovementDestination.has_value());

    // Running into the wall by hand afterwards swings at nothing.
    ASSERT_TRUE(StepUntil([&] { return !k.action->isAttacking(); }, 2 * kSecond));
    for (int f = 0; f < 20; ++f) {
        k.movement->Run({1, 0});
        Step();
    }
    EXPECT_FALSE(k.action->isAttacking());
}

}  // namespace

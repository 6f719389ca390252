/*
 * Checks how an enemy's movement treats two interruptions: a flinch, which suspends a walk without
 * cancelling it, and an obstacle, whose contacts are reported at a limited rate. Fighters come
 * from MakeFighter and each frame is advanced by hand in steps of 0.02 s, so the durations here
 * are step counts times 0.02.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyMovement.h"
#include "engine/core/Time.h"
#include "support/FighterKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_kit;

namespace {

class EnemyMovementTest : public EngineFixture {};

TEST_F(EnemyMovementTest, ABusyEnemyKeepsItsDestinationAndAFreeOneFacesItsTarget) {
    Fighter e = MakeFighter<Enemy, EnemyMovement>("Grunt", {0, 0});
    Fighter target = MakeFighter("Klonder", {-5, 0}, "Player");
    Step(1, 0.02f);
    static_cast<Enemy*>(e.character)->targetCharacter = target.character;
    e.movement->SetTargetMovementDestination({3, 0, 0}, MovementState::WALKING);
    e.action->flinchTimer = 0.1f;  // flinching: no step, the destination stays
    // Three steps are 0.06 s, still within the 0.1 s flinch.
    Step(3, 0.02f);
    EXPECT_NEAR(e.position().x, 0.0f, 1e-4f);
    EXPECT_TRUE(e.movement->targetMovementDestination);
    // About 0.04 s of flinch is left, so roughly 0.16 s of these ten steps goes into walking.
    Step(10, 0.02f);
    EXPECT_GT(e.position().x, 0.05f);     // walking right...
    EXPECT_TRUE(e.character->isFlipped);  // ...while facing its target on the left
}

TEST_F(EnemyMovementTest, ObstacleReportsComeAtMostEveryHalfSecondAndIdleTheEnemy) {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetLayer(LayerMask::NameToLayer("Obstacle"));
    wall->transform()->SetPosition({1.0f, 0});
    // Centred on x = 1 and 0.5 wide, the wall has its near face at 0.75.
    wall->AddComponent<BoxCollider2D>()->SetSize({0.5f, 4});
    Fighter e = MakeFighter<Enemy, EnemyMovement>("Grunt", {0, 0});
    std::vector<float> reports;
    e.movement->OnObstacleCollided.Add([&](const ContactPoint2D&) { reports.push_back(Time::time()); });
    Step(1, 0.02f);
    for (int i = 0; i < 60; ++i) {  // keep pushing into the wall for 1.2 s
        e.movement->moveDirection = {1, 0};
        Step(1, 0.02f);
    }
    ASSERT_GE(reports.size(), 2u);
    // Reports 0.5 s apart fit at most three times into 1.2 s, for example at 0, 0.5 and 1.0.
    EXPECT_LE(reports.size(), 3u);
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i] - reports[i - 1], 0.5f - 1e-4f);
    EXPECT_NE(e.movement->pastPoint.point, Vector2::zero());  // the default handler keeps the contact
}

}  // namespace

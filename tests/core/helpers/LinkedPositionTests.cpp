/*
 * Checks that a follower copies its leader's position, either once a frame or in the fixed physics
 * update. Three followers share one leader and differ only in their flags, so one step shows the
 * difference between them.
 */
#include <gtest/gtest.h>

#include "core/helpers/LinkedPosition.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

class LinkedPositionTest : public EngineFixture {};

TEST_F(LinkedPositionTest, FollowsEachFrameOrEachPhysicsStep) {
    GameObject* leader = GameObject::Create("leader");
    leader->transform()->SetPosition({3, 4, 7});
    auto* byFrame = GameObject::Create("by frame")->AddComponent<LinkedPosition>();
    byFrame->linkedObject = leader->transform();
    auto* keepsDepth = GameObject::Create("keeps depth")->AddComponent<LinkedPosition>();
    keepsDepth->linkedObject = leader->transform();
    // With keepZ the follower takes x and y from the leader but holds its own depth, so (0, 0, -2)
    // becomes (3, 4, -2) and not (3, 4, 7).
    keepsDepth->keepZ = true;
    keepsDepth->transform()->SetPosition({0, 0, -2});
    auto* byStep = GameObject::Create("by step")->AddComponent<LinkedPosition>();
    byStep->linkedObject = leader->transform();
    byStep->followInFixedUpdate = true;

    Step(1, 0.01f);  // shorter than a physics step: no fixed update yet
    EXPECT_EQ(byFrame->transform()->position(), Vector3(3, 4, 7));
    EXPECT_EQ(keepsDepth->transform()->position(), Vector3(3, 4, -2));
    EXPECT_EQ(byStep->transform()->position(), Vector3(0, 0, 0));
    Step(2, 0.02f);
    EXPECT_EQ(byStep->transform()->position(), Vector3(3, 4, 7));

    byFrame->linkedObject = nullptr;
    leader->transform()->SetPosition({9, 9, 9});
    Step();
    EXPECT_EQ(byFrame->transform()->position(), Vector3(3, 4, 7));  // nothing to follow: stays
}

/*
 * Plays a three-point curve through the tester and checks the path of its object and the knock-up
 * handed to the fighter. The first step reads the points, Play must then read them afresh, and a
 * last step carries the time to the end of the curve.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/fighter/BezeirCurveTester.h"
#include "combat/fighter/CharacterAction.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class BezeirCurveTesterTest : public EngineFixture {};

struct KnockedAction : CharacterAction {
    std::vector<std::vector<Vector2>> knockUps;  // the control points of each knock-up
    void KnockUp(const BezeirCurve& knockUpCurve) override { knockUps.push_back(knockUpCurve.data->points); }
};

}  // namespace

TEST_F(BezeirCurveTesterTest, PlaysItsObjectAlongThePlacedPoints) {
    auto* tester = GameObject::Create("tester")->AddComponent<BezeirCurveTester>();
    for (Vector3 p : {Vector3(0, 0, 3), Vector3(1, 2, 3), Vector3(2, 0, 3)}) {
        GameObject* point = GameObject::Create("point");
        point->transform()->SetPosition(p);
        tester->points.push_back(point->transform());
    }
    tester->speed = 2.0f;
    auto* fighter = GameObject::Create("fighter")->AddComponent<KnockedAction>();
    tester->action = fighter;
    Step(1, 0.25f);  // starts: reads the points
    ASSERT_TRUE(tester->curve.data);
    EXPECT_EQ(tester->curve.data->points.size(), 3u);

    tester->points[1]->SetPosition({1, 4, 0});  // moved while tuning: Play reads them again
    tester->Play();
    // Speed 2 times the 0.25 s frame gives time 0.5. There the curve is half the middle point plus
    // a quarter of each end: x = 0.5 + 0.5 = 1, y = 2. The points' z of 3 is lost because the
    // curve is two-dimensional.
    EXPECT_EQ(tester->transform()->position(), Vector3(1, 2, 0));  // time 0.5 at once
    EXPECT_EQ(fighter->knockUps, (std::vector<std::vector<Vector2>>{{{0, 0}, {1, 4}, {2, 0}}}));
    Step(1, 0.25f);
    EXPECT_EQ(tester->transform()->position(), Vector3(2, 0, 0));
    EXPECT_GE(tester->time, 1.0f);
}

// The fight drawn behind a mission: an enemy walks in, takes four punches and falls; over hours
// only the last fallen enemy stays; the mission's end freezes everyone cheering or down.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "progression/DispatchSimulationController.h"
#include "support/FoundFixture.h"

namespace {

// Lays out a small scene with a start point for the player, one for enemies and a target point
// between them, then runs the fight frame by frame and looks at the puppets in
// simulationCharacters. The first entry is the klonder; enemies follow, and fallen ones are
// removed except the latest. A random source scripted with zeros removes the waits before enemies,
// so frames can be counted at 60 a second. OnSuccess and OnFail end the fight, and hiding the
// object clears the puppets.
class DispatchSimulationTest : public FoundFixture {
protected:
    DispatchSimulationController* Scene() {
        auto* go = engine::GameObject::Create("Simulation");
        auto* sim = go->AddComponent<DispatchSimulationController>();
        sim->playerStartPoint = engine::GameObject::Create("Player Start")->transform();
        auto* enemyStart = engine::GameObject::Create("Enemy Start");
        // Enemies start at x = 5 and stop at x = 1, a walk of 4 units.
        enemyStart->transform()->SetPosition({5, 0, 0});
        sim->enemyStartPoint = enemyStart->transform();
        auto* target = engine::GameObject::Create("Enemy Target");
        target->transform()->SetPosition({1, 0, 0});
        sim->enemyTargetPoint = target->transform();
        sim->simulationParent = go->transform();
        auto make = [](engine::Transform* parent) {
            auto* puppet = engine::GameObject::Create("Puppet")->AddComponent<SimulationCharacter>();
            // Keeping the world position means that parenting alone does not shift the puppet.
            puppet->transform()->SetParent(parent, true);
            return puppet;
        };
        sim->SetCharacters(make, make);
        return sim;
    }
};

TEST_F(DispatchSimulationTest, EnemiesFallOneAfterAnotherAndOnlyTheLastFallenStays) {
    auto random = std::make_shared<engine::ScriptedRandomSource>();
    for (int i = 0; i < 200; ++i) random->PushFloat(0);  // no waits before an enemy: 0 s, then 1 s
    engine::Random::SetSource(random);
    DispatchSimulationController* sim = Scene();
    sim->StartSimulation();
    Step(2);
    ASSERT_EQ(sim->simulationCharacters.size(), 2u) << "the klonder and the first enemy";
    // A borrowed pointer, usable only while this enemy is kept. It is read for the last time just
    // after the fall, before later enemies push it out of the list.
    SimulationCharacter* first = sim->simulationCharacters[1].get();
    EXPECT_EQ(first->movementSpeed, 2) << "walking in";
    Step(60);
    // 4 units at 10 units a second take 0.4 s, well inside these 60 frames.
    EXPECT_EQ(first->transform()->position().x, 1) << "10 units a second reach the target within the second";
    EXPECT_EQ(first->movementSpeed, 0);
    EXPECT_EQ(first->transform()->localScale().x, -1) << "facing left, toward the klonder";
    // 185 frames are just over 3 s, which covers 0.5 + 1 + 1.5 s with a few frames to spare.
    Step(3 * 60 + 5);
    EXPECT_TRUE(first->down) << "four punches after the walk-in: 0.5 + 1 + 1.5 s";
    EXPECT_EQ(sim->simulationCharacters[0]->lastTrigger, "attack");

    Step(60 * 60);  // an hour of fights
    // Without removing the older fallen enemies, the list would grow with every fight for as long
    // as the screen stays open.
    EXPECT_LE(sim->simulationCharacters.size(), 3u)
        << "the klonder, the last fallen enemy and the one fighting";
    sim->OnSuccess();
    for (auto& puppet : sim->simulationCharacters) EXPECT_EQ(puppet->lastTrigger, "victory");
    const auto kept = sim->simulationCharacters.size();
    Step(600);
    // If the loop still ran, 600 more frames would bring new enemies and change the count.
    EXPECT_EQ(sim->simulationCharacters.size(), kept) << "frozen";
    sim->OnFail();
    for (auto& puppet : sim->simulationCharacters) EXPECT_TRUE(puppet->down);

    sim->gameObject()->SetActive(false);
    EXPECT_TRUE(sim->simulationCharacters.empty()) << "hidden: the puppets go";
    sim->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(sim->simulationCharacters.size(), 2u) << "shown again: the loop starts afresh";
    // Drops the scripted source so that later tests do not draw from it.
    engine::Random::SetSource(nullptr);
}

}  // namespace

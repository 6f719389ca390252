/*
 * Exercises how a stage area decides that it is complete: what counts as a finished objective,
 * when it is counted and what opens afterwards. MakeArea fills an area's list while the area is
 * still off, because it starts watching when it is switched on. The tests then switch off,
 * destroy, add or remove objectives and read back the count and isComplete(). The last test puts a
 * gauntlet of waves in the place of a single objective and checks that both layers advance as they
 * should.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "stage/GauntletStageObjective.h"
#include "stage/GauntletWaveObjective.h"
#include "stage/SectionArea.h"
#include "stage/SectionObjective.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class SectionAreaTest : public EngineFixture {
protected:
    // An area with `count` objective objects; switched on by the caller (it observes from then).
    SectionArea* MakeArea(int count, std::vector<GameObject*>& objectives, bool active = true) {
        GameObject* go = GameObject::Create("Area");
        // Off before the component is added, so the list can be filled first; an area already on
        // would start watching with nothing in it.
        go->SetActive(false);
        auto* area = go->AddComponent<SectionArea>();
        for (int i = 0; i < count; ++i) {
            GameObject* o = GameObject::Create("Enemy " + std::to_string(i));
            objectives.push_back(o);
            area->objectives.emplace_back(o);
        }
        if (active) go->SetActive(true);
        return area;
    }
};

TEST_F(SectionAreaTest, EveryObjectiveMustGoAndEachCountsOnce) {
    std::vector<GameObject*> enemies;
    SectionArea* area = MakeArea(2, enemies);
    SectionArea* next = MakeArea(0, enemies, false);
    area->nextArea = next;

    enemies[0]->SetActive(false);
    enemies[0]->SetActive(true);
    enemies[0]->SetActive(false);  // the same objective twice
    EXPECT_EQ(area->objectiveCompletedCount, 1);
    EXPECT_FALSE(area->isComplete());

    // A runtime objective must go too.
    GameObject* egg = GameObject::Create("Egg");
    area->AddObjective(egg);
    Object::Destroy(enemies[1]);
    // Destroy only makes a request, and the step carries it out. Two of the three objectives are
    // gone then, and the egg alone keeps the area open.
    Step();
    EXPECT_FALSE(area->isComplete());
    egg->SetActive(false);
    EXPECT_TRUE(area->isComplete());
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(SectionAreaTest, ObjectivesGoneBeforeTheAreaWatchesStillCount) {
    std::vector<GameObject*> enemies;
    SectionArea* area = MakeArea(3, enemies, false);
    enemies[0]->SetActive(false);  // switched off while nobody watched
    Object::Destroy(enemies[1]);   // gone
    Step();
    area->gameObject()->SetActive(true);
    // The one switched off and the one destroyed are both found when the area comes on: 2 of 3,
    // though neither went while it was watching.
    EXPECT_EQ(area->objectiveCompletedCount, 2);
    EXPECT_FALSE(area->isComplete());
    enemies[2]->SetActive(false);
    EXPECT_TRUE(area->isComplete());
}

TEST_F(SectionAreaTest, RemovingAnObjectiveRechecksWithoutCountingItTwice) {
    std::vector<GameObject*> enemies;
    SectionArea* area = MakeArea(3, enemies);
    enemies[0]->SetActive(false);
    area->RemoveObjective(enemies[0]);  // done and removed: it no longer counts either way
    enemies[1]->SetActive(false);
    // Two objectives remain and one is done. Were the removed one still in the count, it would
    // read 2 done against 2 left and the area would complete too early.
    EXPECT_FALSE(area->isComplete());
    area->RemoveObjective(enemies[2]);  // what is left is done
    EXPECT_TRUE(area->isComplete());
}

TEST_F(SectionAreaTest, AnEmptyAreaCompletesWhenNumberedAndOpensTheNext) {
    std::vector<GameObject*> none;
    SectionArea* area = MakeArea(0, none);
    SectionArea* next = MakeArea(0, none, false);
    area->nextArea = next;
    // Frames alone do not complete an area without objectives, as none is there to report; being
    // given its index is what sets off the check.
    Step(3);
    EXPECT_FALSE(area->isComplete());
    area->SetNodeIndex(0);
    EXPECT_TRUE(area->isComplete());
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(SectionAreaTest, GauntletRunsItsWavesInTurnAndCountsOnce) {
    GameObject* gauntletObject = GameObject::Create("Gauntlet");
    auto* gauntlet = gauntletObject->AddComponent<GauntletStageObjective>();
    std::vector<std::vector<GameObject*>> waves(3);
    for (int w = 0; w < 3; ++w) {
        GameObject* waveObject = GameObject::Create("Wave");
        // Waves start hidden, so that a wave found switched on must have been opened by the
        // gauntlet.
        waveObject->SetActive(false);
        auto* wave = waveObject->AddComponent<GauntletWaveObjective>();
        for (int i = 0; i < 2; ++i) {
            GameObject* enemy = GameObject::Create("Enemy");
            enemy->transform()->SetParent(waveObject->transform(), false);
            wave->waveObjectives.emplace_back(enemy->AddComponent<SectionObjective>());
            waves[w].push_back(enemy);
        }
        gauntlet->waves.emplace_back(wave);
    }
    GameObject* areaObject = GameObject::Create("Area");
    areaObject->SetActive(false);
    auto* area = areaObject->AddComponent<SectionArea>();
    area->objectives.emplace_back(gauntletObject);
    areaObject->SetActive(true);

    auto waveOn = [&](int w) { return gauntlet->waves[w]->gameObject()->activeSelf(); };
    EXPECT_TRUE(waveOn(0));
    EXPECT_FALSE(waveOn(1));
    waves[0][0]->SetActive(false);
    EXPECT_FALSE(waveOn(1));
    waves[0][1]->SetActive(false);
    EXPECT_TRUE(waveOn(1));
    for (GameObject* e : waves[1]) e->SetActive(false);
    EXPECT_TRUE(waveOn(2));
    // Four of the six enemies are down and two waves are through, yet the area counts nothing: the
    // whole gauntlet is one objective, done with its last wave.
    EXPECT_EQ(area->objectiveCompletedCount, 0);
    for (GameObject* e : waves[2]) e->SetActive(false);
    EXPECT_EQ(area->objectiveCompletedCount, 1);
    EXPECT_TRUE(area->isComplete());
}

}  // namespace

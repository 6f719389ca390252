#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/bounds/AreaBounds.h"
#include "combat/bounds/CameraBoundsController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/KlonderInPlay.h"
#include "combat/vitals/Vital.h"
#include "enemies/EnemyController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "stage/EndlessScene.h"
#include "stage/EndlessSpawner.h"
#include "support/ArenaFixture.h"

using engine::GameObject;

namespace {

// The arena's 16 x 6 play area round (0, 0) with its klonder and no enemies, and a spawner of grunts.
class EndlessSpawnerTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.enemyPositions.clear();
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        spawner = GameObject::Create("Endless Spawner")->AddComponent<EndlessSpawner>();
        spawner->spawnRoster = {"grunt"};
    }
    static void Kill(Character* c) { c->hpVital->Consume(1000000); }
    // Steps `seconds`, checking the cap on every frame.
    void RunChecking(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Step();
            ASSERT_LE(spawner->AliveCount(), spawner->concurrentEnemyCount);
        }
    }

    EndlessSpawner* spawner = nullptr;
};

}  // namespace

TEST(EndlessSpawnerRules, LevelAndConcurrencyFollowTheKills) {
    struct Case {
        int kills, level, concurrency;
    };
    for (const Case c : {Case{0, 1, 3}, Case{3, 1, 3}, Case{4, 2, 3}, Case{100, 26, 4}, Case{116, 30, 4},
                         Case{200, 30, 5}}) {
        EXPECT_EQ(EndlessSpawner::LevelFor(c.kills), c.level) << c.kills;
        EXPECT_EQ(EndlessSpawner::ConcurrencyFor(c.kills), c.concurrency) << c.kills;
    }
}

TEST_F(EndlessSpawnerTest, ThreeEnemiesComeASecondApartBeyondTheSidesAfterTheKlonder) {
    std::vector<int> counts;
    for (int second = 0; second < 4; ++second) {
        Step();
        counts.push_back(spawner->AliveCount());
        Step(59);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(spawner->spawnLevel, 1);
    for (const auto& enemy : spawner->spawnedCharacters) {
        EXPECT_EQ(enemy->level, 1);
        EXPECT_GE(std::abs(enemy->transform()->position().x), 8.0f) << "outside the 16-wide area";
        auto* brain = enemy->GetComponent<EnemyController>();
        ASSERT_NE(brain, nullptr);
        EXPECT_EQ(brain->targetCharacter.get(), arena.ActiveKlonder().character);
    }
}

TEST_F(EndlessSpawnerTest, KillsCountAndTwoAtOnceNeverExceedTheLimit) {
    Step(60 * 3);
    ASSERT_EQ(spawner->AliveCount(), 3);
    Kill(spawner->spawnedCharacters[0].get());
    Kill(spawner->spawnedCharacters[0].get());
    EXPECT_EQ(spawner->killCount, 2);
    EXPECT_EQ(spawner->deadCharacters.size(), 2u);
    RunChecking(4.0f);
    EXPECT_EQ(spawner->AliveCount(), 3);
    // A kill by someone else's enemy, or the klonder's death, is no kill of the spawner's.
    Kill(arena.ActiveKlonder().character);
    EXPECT_EQ(spawner->killCount, 2);

    spawner->killCount = 199;
    Kill(spawner->spawnedCharacters[0].get());
    EXPECT_EQ(spawner->spawnLevel, 30);
    RunChecking(6.0f);
    EXPECT_EQ(spawner->AliveCount(), 5);
}

TEST_F(EndlessSpawnerTest, AnEnemyGoneWithoutADeathIsReplaced) {
    Step(60 * 3);
    ASSERT_EQ(spawner->AliveCount(), 3);
    engine::Object::Destroy(spawner->spawnedCharacters[0]->gameObject());
    Step();
    EXPECT_EQ(spawner->AliveCount(), 2);
    // The next routine (any kill starts one) fills the gap rather than stopping at a ghost.
    spawner->OnObjectivesComplete();
    Step(2);
    EXPECT_EQ(spawner->AliveCount(), 3);
    EXPECT_EQ(spawner->killCount, 0);
}

// Booted as a scene, the fight is built before its objects wake: the camera must still follow the
// klonder, or the klonder walks out of a view that stays on the play area's middle.
TEST_F(EndlessSpawnerTest, BootedAsASceneTheCameraFollowsTheKlonder) {
    engine::Engine::ResetForTests();
    engine::SceneManager::RegisterScene(EndlessSceneData::kSceneName, 1, &EndlessScene::BuildScene);
    engine::SceneManager::LoadScene(EndlessSceneData::kSceneName);
    Step(5);
    CameraBoundsController* rig = CameraBoundsController::instance.get();
    Character* klonder = KlonderInPlay::Get();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(klonder, nullptr);
    EXPECT_EQ(rig->targetTransform.get(), klonder->transform());
    klonder->transform()->SetPosition(engine::Vector3(6.5f, 0.0f, 0.0f));
    Step(120);
    const float halfWidth = rig->GetSize().x * 0.5f;
    EXPECT_LT(std::abs(klonder->transform()->position().x - rig->transform()->position().x), halfWidth);
}

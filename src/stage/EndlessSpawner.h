#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/Math.h"

class Character;

// The endless stage's enemy source: keeps concurrentEnemyCount of its enemies alive, each spawned
// just beyond the left or right edge of the play area at spawnLevel and sent after the klonder in
// play. Every kill of one of its enemies counts: the level rises every 4 kills (up to 30) and one
// more enemy comes at once every 100. Enemies that leave without dying (destroyed with their
// section, removed by a prop) stop counting as alive.
class EndlessSpawner : public engine::Component {
public:
    static constexpr int kMaxLevel = 30;
    static constexpr float kSpawnInterval = 1.0f;
    static constexpr float kRemovalDelay = 2.0f;

    static engine::NewestInstance<EndlessSpawner> instance;

    std::vector<std::string> spawnRoster;  // enemy fighter ids
    float spawnBorder = 2.0f;
    int concurrentEnemyCount = 4;  // recomputed at start
    int spawnLevel = 1;
    int killCount = 0;
    std::vector<engine::Ref<Character>> spawnedCharacters;
    std::vector<engine::Ref<Character>> deadCharacters;

    // The current count of `spawnedCharacters` whose fighters still exist.
    int AliveCount();
    // clamp(kills / 4 + 1, 1, 30) and kills / 100 + 3.
    static int LevelFor(int kills);
    static int ConcurrencyFor(int kills);
    void ComputeLevelAndConcurrency();
    // A random height of the active play area, beyond its left or right edge by spawnBorder.
    engine::Vector3 GetRandomSpawnPosition() const;
    // One enemy of the roster; none with an empty roster or an unknown id.
    Character* SpawnOne();
    // Destroys every spawned enemy still there.
    void ClearObjectives();
    void OnObjectivesComplete();
    void OnDeath(Character& character);
    // Destroys the dead whose objects are switched off (their death clip is over).
    void RemoveDead();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    KLONDERS_METHODS(EndlessSpawner, engine::Component, {"RemoveDead", &EndlessSpawner::RemoveDead})

private:
    engine::Routine SpawnRoutine();
};

/*
 * Runs a loop driven by kills: Start hooks the death event and starts a routine that adds enemies
 * one at a time until the target count is reached. A death moves the enemy from spawnedCharacters
 * to deadCharacters, raises the kill count, recomputes level and target and starts the routine
 * again, while a delayed call clears the body away. Routines may overlap; they share
 * spawnedCharacters and check it again before each spawn, so together they fill one quota.
 */
#include "stage/EndlessSpawner.h"

#include <algorithm>

#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "flow/GameEventManager.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/FighterBuilder.h"

engine::NewestInstance<EndlessSpawner> EndlessSpawner::instance;

int EndlessSpawner::LevelFor(int kills) {
    // Integer division makes the steps: 0 to 3 kills give level 1, 4 give level 2, and 116 reach
    // the cap of 30.
    return std::clamp(kills / 4 + 1, 1, kMaxLevel);
}

int EndlessSpawner::ConcurrencyFor(int kills) {
    // 99 kills still give 3 and 100 give 4; there is no upper limit.
    return kills / 100 + 3;
}

void EndlessSpawner::ComputeLevelAndConcurrency() {
    spawnLevel = LevelFor(killCount);
    concurrentEnemyCount = ConcurrencyFor(killCount);
}

int EndlessSpawner::AliveCount() {
    // A fighter destroyed without a death report would hold its place for good.
    std::erase_if(spawnedCharacters, [](const engine::Ref<Character>& c) { return !c; });
    return static_cast<int>(spawnedCharacters.size());
}

engine::Vector3 EndlessSpawner::GetRandomSpawnPosition() const {
    AreaBounds* area = AreaBounds::GetActiveAreaBounds();
    // Without a play area the enemy is still spawned, at the default position.
    if (!area || !area->bounds) return {};
    const engine::Bounds box = area->GetBounds();
    const float y = engine::Random::Range(box.min().y, box.max().y);
    const bool right = engine::Random::Range(0, 2) == 1;
    return {right ? box.max().x + spawnBorder : box.min().x - spawnBorder, y, 0.0f};
}

Character* EndlessSpawner::SpawnOne() {
    if (spawnRoster.empty()) return nullptr;
    const std::string& id =
        spawnRoster[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnRoster.size())))];
    const FighterData* data = FighterBuilder::Find(id, FighterData::Kind::ENEMY);
    if (!data) return nullptr;
    const FighterParts parts = FighterBuilder::BuildEnemy(
        *data, data->id + " " + std::to_string(killCount + AliveCount() + 1), GetRandomSpawnPosition());
    Character* enemy = parts.character;
    if (!enemy) return nullptr;
    // Set once at the spawn: a later rise in spawnLevel leaves enemies already out as they are.
    enemy->level = spawnLevel;
    if (auto* brain = enemy->GetComponent<EnemyController>()) {
        brain->targetCharacter = PlayerCharacterContainer::Current();
        brain->hasControl = true;
    }
    return enemy;
}

engine::Routine EndlessSpawner::SpawnRoutine() {
    while (AliveCount() < concurrentEnemyCount) {
        Character* enemy = SpawnOne();
        // An empty roster or a bad id ends the routine rather than looping without a wait.
        if (!enemy) co_return;
        // Listed before the wait, so that an overlapping routine already counts it.
        spawnedCharacters.emplace_back(enemy);
        co_await engine::WaitForSeconds(kSpawnInterval);
    }
}

void EndlessSpawner::ClearObjectives() {
    for (const engine::Ref<Character>& c : spawnedCharacters)
        if (c) engine::Object::Destroy(c->gameObject());
}

void EndlessSpawner::OnObjectivesComplete() {
    StartRoutine(SpawnRoutine());
}

void EndlessSpawner::OnDeath(Character& character) {
    auto it = std::find_if(spawnedCharacters.begin(), spawnedCharacters.end(),
                           [&](const engine::Ref<Character>& c) { return c.get() == &character; });
    // Deaths of fighters not spawned here, and a second report of the same one, don't count.
    if (it == spawnedCharacters.end()) return;
    deadCharacters.push_back(*it);
    spawnedCharacters.erase(it);
    Invoke("RemoveDead", kRemovalDelay);
    killCount += 1;
    ComputeLevelAndConcurrency();
    engine::Log::Info("Endless: " + std::to_string(killCount) + " kills, level " +
                      std::to_string(spawnLevel));
    StartRoutine(SpawnRoutine());
}

void EndlessSpawner::RemoveDead() {
    std::erase_if(deadCharacters, [](const engine::Ref<Character>& c) {
        if (!c) return true;
        // Still switched on: it stays listed for a later call, such as the one the next death
        // schedules.
        if (c->gameObject()->activeSelf()) return false;
        engine::Object::Destroy(c->gameObject());
        return true;
    });
}

void EndlessSpawner::Awake() {
    instance.Claim(this);
}

void EndlessSpawner::Start() {
    GameEventManager::RegisterDeathEvent([this](Character& c) { OnDeath(c); }, this);
    ComputeLevelAndConcurrency();
    StartRoutine(SpawnRoutine());
}

// The registered handler captures this, so it has to be taken out when the component goes.
void EndlessSpawner::OnDestroy() {
    GameEventManager::UnregisterDeathEvent(this);
}

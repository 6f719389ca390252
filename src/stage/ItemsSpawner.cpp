/*
 * Counts deaths from the game's death event and drops a random template at the place of the death
 * that reaches the threshold. The handler is registered under this object, which is also the key
 * that removes it.
 */
#include "stage/ItemsSpawner.h"

#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/props/Item.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "flow/GameEventManager.h"

void ItemsSpawner::Start() {
    GameEventManager::RegisterDeathEvent([this](Character& c) { OnDeath(c); }, this);
}

void ItemsSpawner::OnDestroy() {
    GameEventManager::UnregisterDeathEvent(this);
}

void ItemsSpawner::OnDeath(Character& character) {
    nextKillCount += 1;
    if (nextKillCount < spawnThreshold || items.empty()) return;
    const Item* source =
        items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
    const engine::Vector3 at = character.transform()->position();
    // A drop that yields no item still uses up the count below.
    if (Item* item = Item::Place(source, at, engine::Quaternion::identity(), BattleState::ActiveSection())) {
        item->OnItemDropped(at);
        engine::Log::Info("Item spawned: " + item->gameObject()->name());
    }
    // The third death takes the count from 3 to 0 and the threshold to 4, so the next drop is 4
    // deaths later, at the 7th.
    nextKillCount -= spawnThreshold;
    spawnThreshold += 1;
}

engine::Vector3 ItemsSpawner::GetRandomSpawnPosition() {
    AreaBounds* area = AreaBounds::GetActiveAreaBounds();
    if (!area || !area->bounds) return {};
    const engine::Bounds box = area->GetBounds();
    return {engine::Random::Range(box.min().x, box.max().x), engine::Random::Range(box.min().y, box.max().y),
            0.0f};
}

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/util/Math.h"

class Character;
class Item;

// Drops a random item where a fighter fell every few deaths (klonders' too), the gap growing by
// one each time: with the default threshold at the 3rd, 7th, 12th, 18th ... death. Its death
// handler lives exactly as long as it does.
class ItemsSpawner : public engine::Component {
public:
    std::vector<const Item*> items;  // templates; at least one (checked at load)
    int spawnThreshold = 3;
    int nextKillCount = 0;

    // One death counted; an item dropped there when the threshold is reached.
    void OnDeath(Character& character);
    // A uniformly random point (z 0) of the active play area; zero without one.
    static engine::Vector3 GetRandomSpawnPosition();

    void Start() override;
    void OnDestroy() override;
};

/*
 * Deals items out by drawing breakables without replacement, so a breakable is tried at most once
 * and the pool shrinks for the items that follow.
 */
#include "stage/BreakableDropPlacer.h"

#include "combat/props/Breakable.h"
#include "combat/props/Item.h"
#include "engine/util/Random.h"

void BreakableDropPlacer::Start() {
    if (placeOnStart) PlaceItems();
}

void BreakableDropPlacer::PlaceItems() {
    for (const engine::Ref<Item>& item : itemsToPlace) {
        while (!breakablesList.empty()) {
            const int i = engine::Random::Range(0, static_cast<int>(breakablesList.size()));
            engine::Ref<Breakable> drawn = breakablesList[static_cast<std::size_t>(i)];
            breakablesList.erase(breakablesList.begin() + i);
            // A missing or filled draw is dropped and the same item draws again.
            if (drawn && !drawn->dropItem) {
                drawn->dropItem = item;
                break;
            }
        }
    }
}

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Breakable;
class Item;

// Hides items in breakables drawn at random at start: each item goes to a breakable that exists
// and holds none yet; items beyond the free breakables are not placed.
class BreakableDropPlacer : public engine::Component {
public:
    std::vector<engine::Ref<Breakable>> breakablesList;
    std::vector<engine::Ref<Item>> itemsToPlace;
    bool placeOnStart = true;

    void PlaceItems();
    void Start() override;
};

#pragma once

#include "core/items/InventoryItem.h"
#include "progression/Cats.h"

namespace Cats {

// A pet's token item (pet food).
class Fish : public InventoryItem {
public:
    int petId = -1;            // the pet by its storage id, as the catalogue names it
    const Cat* pet = nullptr;  // linked once the pets are loaded
};

}  // namespace Cats

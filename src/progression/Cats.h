#pragma once
#include "combat/fighter/PetBonuses.h"

// The pet model's shared kinds (the stat kinds and their sums are the combat model's).
namespace Cats {

class Cat;  // a pet's design data

}  // namespace Cats

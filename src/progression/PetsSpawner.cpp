#include "progression/PetsSpawner.h"

void PetsSpawner::CreatePets() {}

void PetsSpawner::PositionPets() {}

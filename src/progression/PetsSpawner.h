#pragma once

// Places the equipped pets beside the klonder in a stage. No pet follows yet: both do nothing.
class PetsSpawner {
public:
    static void CreatePets();
    static void PositionPets();
};

#pragma once

// Energy: what stages and quick loot cost while energy is on.
class EnergyManager {
public:
    // The cap of natural regeneration and of capped recoveries.
    static constexpr int MAX_ENERGY = 20;

    static EnergyManager* instance;

    int energy = MAX_ENERGY;

    // Reads the saved count.
    void LoadEnergy();
    // energy += regen, clamped to 0..MAX_ENERGY when hasLimit; saves the count.
    void RecoverEnergy(int regen, bool hasLimit);
};

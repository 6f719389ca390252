#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// Energy: what stages and quick loot cost while energy is on.
class EnergyManager : public engine::Component {
public:
    // The cap of natural regeneration and of capped recoveries.
    static constexpr int MAX_ENERGY = 20;

    static engine::FirstInstance<EnergyManager> instance;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;

    int energy = MAX_ENERGY;

    // Reads the saved count.
    void LoadEnergy();
    // energy += regen, clamped to 0..MAX_ENERGY when hasLimit; saves the count.
    void RecoverEnergy(int regen, bool hasLimit);
};

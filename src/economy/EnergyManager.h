#pragma once
#include "economy/RegenCounter.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// Energy: what stages and quick loot cost while energy is on. The counter's rules are
// RegenCounter's; the callers check before they spend (the counter never refuses).
class EnergyManager : public engine::Component, public RegenCounter {
public:
    // The cap of natural regeneration and of capped recoveries.
    static constexpr int MAX_ENERGY = RegenCounter::MAX;
    static constexpr int INITIAL_ENERGY = 20;

    static engine::FirstInstance<EnergyManager> instance;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    int energy = 0;          // may pass 20 through uncapped grants
    bool usesEnergy = true;  // false: spending does nothing and the widgets read "UNLI"

    // Reads the saved count.
    void LoadEnergy();
    // Spends `count` (no check, no floor) and reports SPEND_ENERGY to the daily quests.
    void ConsumeEnergy(int count);
    void ConsumeAllEnergy();
    // energy += regen, clamped to 0..MAX_ENERGY when hasLimit; saved; the notification re-planned.
    void RecoverEnergy(int regen, bool hasLimit);
    // Sets and saves the count, refreshing the widget; no cap, no notification.
    void UpdateEnergy(int newEnergy);
    void UpdateMenuDisplay();

protected:
    const Storage& Stored() const override;
    int& Count() override { return energy; }
    void RefreshWidget() override { UpdateMenuDisplay(); }
};

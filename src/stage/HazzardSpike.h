#pragma once
#include "combat/props/StageHazzard.h"
#include "engine/core/Routine.h"

// Spikes that come up for onDuration and go down for offDuration, over and over, striking every
// frame while up (within the hazards' shared cooldown). The animator's bool "is on" follows them.
class HazzardSpike : public StageHazzard {
public:
    bool isOn = false;
    float onDuration = 1.0f;
    float offDuration = 1.0f;

    void OnStart() override;
    // The base step, then up.
    void StartAnimation() override;
    // Nothing when up already: start sound (then the loop after it), Deactivate after onDuration.
    void Activate();
    // Nothing when down already: end sound, Activate after offDuration.
    void Deactivate();

    void Update() override;

private:
    engine::Routine PlayContinueAfter(float seconds);

public:
    KLONDERS_METHODS(HazzardSpike, StageHazzard, {"Activate", &HazzardSpike::Activate},
                     {"Deactivate", &HazzardSpike::Deactivate})
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The hub's energy widget: the count and the time to the next point.
class EnergySystemMenu : public engine::Component {
public:
    // The newest widget wins.
    static engine::NewestInstance<EnergySystemMenu> instance;

    engine::Ref<engine::Text> regenCountdownText;
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::GameObject> energyPanel;  // shown while energy is on
    engine::Ref<engine::GameObject> countdownPanel;
    float checkEnergyCooldownDuration = 10.0f;
    float checkEnergyCooldownTimer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetEnergyText();
    // Bound to a button: without internet logs "Unable to check energy."; with the point due and
    // the counter below 20, starts the check cooldown.
    void CheckEnergy();
};

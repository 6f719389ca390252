#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The hub's skip-ticket widget: the count and the time to the next ticket.
class SkipTicketMenu : public engine::Component {
public:
    // The newest widget wins.
    static engine::NewestInstance<SkipTicketMenu> instance;

    engine::Ref<engine::Text> regenCountdownText;
    engine::Ref<engine::Text> ticketText;
    engine::Ref<engine::GameObject> skipTicketPanel;        // shown once quick loot is unlocked
    engine::Ref<engine::GameObject> skipTicketPlaceHolder;  // shown while energy is off
    engine::Ref<engine::GameObject> countdownPanel;
    float checkTicketCooldownDuration = 10.0f;
    float checkTicketCooldownTimer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetTicketText();
    // Bound to a button: without internet logs "Unable to check ticket."; with the ticket due and
    // the counter below 20, starts the check cooldown.
    void CheckTicket();
};

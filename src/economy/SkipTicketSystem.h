#pragma once
#include "economy/RegenCounter.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// Skip tickets: what quick loot costs while energy is off. Energy's twin, without the energy
// switch, the daily-quest report and the log lines.
class SkipTicketSystem : public engine::Component, public RegenCounter {
public:
    static constexpr int MAX_TICKET = RegenCounter::MAX;
    static constexpr int INITIAL_TICKET = 20;

    static engine::FirstInstance<SkipTicketSystem> instance;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    int ticket = INITIAL_TICKET;

    void ConsumeTicket(int count);
    void RecoverTicket(int regen, bool hasLimit);
    // Sets and saves the count, refreshing the widget; no cap, no notification.
    void UpdateTickets(int newTickets);
    void UpdateMenuDisplay();

protected:
    const Storage& Stored() const override;
    int& Count() override { return ticket; }
    void RefreshWidget() override { UpdateMenuDisplay(); }
};

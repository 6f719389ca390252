/*
 * Stores cooldowns per game object, using the incoming timer as the search key into that object's
 * list. AddTimeout finds or creates the component and hands the timer to SetTimeout, while
 * GetTimeout just reads and leaves a target without a control as it is.
 */
#include "core/rules/TimeoutControl.h"

#include "engine/util/Log.h"

void TimeoutControl::SetTimeout(std::shared_ptr<Timeout> timeout) {
    if (!timeout) return;
    int index = timeout->GetListIndex(timeouts);
    if (index < 0) {
        timeouts.push_back(std::move(timeout));
        return;
    }
    auto& held = timeouts[static_cast<std::size_t>(index)];
    // With 3 seconds left on the held timer, a new one with 2 is dropped and one with 5 takes its
    // place; on a tie the held one stays.
    if (held->duration() < timeout->duration()) held = std::move(timeout);
}

float TimeoutControl::GetTimeLeft(const Timeout& timeout) const {
    int index = timeout.GetListIndex(timeouts);
    // An entry that has run out still matches, so this can be negative.
    return index < 0 ? 0.0f : timeouts[static_cast<std::size_t>(index)]->duration();
}

void TimeoutControl::AddTimeout(engine::GameObject* target, std::shared_ptr<Timeout> timeout) {
    if (!target || !timeout) {
        engine::Log::Warning("TimeoutControl.AddTimeout: no target or no timer");
        return;
    }
    auto* control = target->GetComponent<TimeoutControl>();
    if (!control) control = target->AddComponent<TimeoutControl>();
    control->SetTimeout(std::move(timeout));
}

void TimeoutControl::AddTimeout(engine::Component* target, std::shared_ptr<Timeout> timeout) {
    AddTimeout(target ? target->gameObject() : nullptr, std::move(timeout));
}

float TimeoutControl::GetTimeout(const engine::GameObject* target, const Timeout& timeout) {
    if (!target) return 0.0f;
    auto* control = target->GetComponent<TimeoutControl>();
    return control ? control->GetTimeLeft(timeout) : 0.0f;
}

float TimeoutControl::GetTimeout(const engine::Component* target, const Timeout& timeout) {
    return GetTimeout(target ? target->gameObject() : nullptr, timeout);
}

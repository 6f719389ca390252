#include "tutorial/Activator.h"

namespace Tutorial {

void Activator::OnEnable() {
    TryAll(onEnableEvents);
}

void Activator::Start() {
    TryAll(onStartEvents);
}

void Activator::TryAll(const std::vector<engine::Ref<Event>>& events) {
    // A step may switch the activator's own object off: walk a copy.
    const std::vector<engine::Ref<Event>> steps = events;
    for (const engine::Ref<Event>& step : steps)
        if (step) step->TryActivate();
}

}  // namespace Tutorial

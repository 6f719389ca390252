#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::GetOrAddEntry(EventTriggerType type) {
    for (auto& e : triggers)
        if (e.eventID == type) return e;
    triggers.push_back(Entry{type, {}});
    return triggers.back();
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& d) {
    // By index: a callback may add entries (and move the vector).
    for (std::size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(d);
}

}  // namespace engine

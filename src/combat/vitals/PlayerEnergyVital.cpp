#include "combat/vitals/PlayerEnergyVital.h"

#include <algorithm>

#include "core/events/ProgressEvents.h"

void PlayerEnergyVital::Consume(int count) {
    // A swap after a death proceeds on whatever is left: the quest counts that, not the full cost.
    const int taken = static_cast<int>(std::min(static_cast<float>(count), current));
    if (taken > 0) ProgressEvents::ReportQuest(QuestEvent::CONSUME_STAMINA, taken, false);
    Vital::Consume(count);
}

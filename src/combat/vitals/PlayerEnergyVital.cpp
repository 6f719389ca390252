#include "combat/vitals/PlayerEnergyVital.h"

#include <algorithm>

#include "progression/DailyQuestManager.h"

void PlayerEnergyVital::Consume(int count) {
    // A swap after a death proceeds on whatever is left: the quest counts that, not the full cost.
    const int taken = static_cast<int>(std::min(static_cast<float>(count), current));
    if (taken > 0)
        DailyQuestManager::RegisterEvent(DailyQuestManager::QuestEvent::CONSUME_STAMINA, taken, false);
    Vital::Consume(count);
}

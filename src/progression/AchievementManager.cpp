#include "progression/AchievementManager.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/save/LogManager.h"
#include "engine/core/StaticState.h"
#include "hub/ChapterManager.h"
#include "progression/DailyQuestManager.h"

engine::FirstInstance<AchievementManager> AchievementManager::instance;

void AchievementManager::Awake() {
    instance.Keep(this);
}

namespace {
const bool kResetRegistered =
    engine::StaticState::Register("AchievementManager", [] { AchievementManager::ResetStatics(); });
// The achievements hear every rank's reports for the whole process; the manager of the moment
// takes them.
const ProgressEvents::AchievementReport::Id kJoined =
    ProgressEvents::Achievements().Add(&AchievementManager::Handle);
// The progression's one listener of the inventory's gold, so that achievements hear it before
// the daily quests, as the stored progress expects.
const Inventory::GoldNotice::Id kGoldJoined = Inventory::GoldChanged().Add([](int quantity, bool temporary) {
    if (quantity > 0) {
        AchievementManager::EarnGold(quantity, temporary);
    } else {
        AchievementManager::SpendGold(quantity, temporary);
        DailyQuestManager::SpendGold(quantity, temporary);
    }
});
const Inventory::Notice::Id kSaveJoined = Inventory::Saved().Add([] {
    AchievementManager::OnInventorySave();
    DailyQuestManager::OnInventorySave();
});
int Magnitude(int count) {
    return count == INT_MIN ? INT_MAX : std::abs(count);
}
}  // namespace
int AchievementManager::claimableCount = 0;
int AchievementManager::temporaryEarnedGold = 0;
int AchievementManager::temporarySpentGold = 0;

void AchievementManager::RegisterEvent(AchievementEvent achievementEvent, int value, bool replacement) {
    ProgressEvents::ReportAchievement(achievementEvent, value, replacement);
}

void AchievementManager::Handle(AchievementEvent achievementEvent, int value, bool replacement) {
    (void)kJoined;
    if (!instance) return;
    for (auto& achievement : instance->achievements) {
        if (achievement.achievementEvent != achievementEvent) continue;
        for (auto& tier : achievement.progressData) {
            tier.currentValue = replacement ? value : tier.currentValue + value;
            DataManager::SaveAchievementProgress(tier);
        }
        LogManager::Log(std::string("ACHIEVEMENT REGISTER: ") + AchievementEventName(achievementEvent) + " " +
                        std::to_string(value) + " " + (replacement ? "True" : "False"));
    }
    instance->screenOutdated = true;
}

void AchievementManager::EarnGold(int count, bool isTemporary) {
    int magnitude = Magnitude(count);
    if (isTemporary)
        temporaryEarnedGold += magnitude;
    else
        RegisterEvent(AchievementEvent::EARN_GOLD, magnitude, false);
}

void AchievementManager::SpendGold(int count, bool isTemporary) {
    int magnitude = Magnitude(count);
    if (isTemporary)
        temporarySpentGold += magnitude;
    else
        RegisterEvent(AchievementEvent::SPEND_GOLD, magnitude, false);
}

void AchievementManager::OnInventorySave() {
    RegisterEvent(AchievementEvent::EARN_GOLD, temporaryEarnedGold, false);
    RegisterEvent(AchievementEvent::SPEND_GOLD, temporarySpentGold, false);
    temporaryEarnedGold = 0;
    temporarySpentGold = 0;
}

void AchievementManager::EnemyTypeDefeated(WeaknessTriangle::Element element) {
    ProgressEvents::ReportEnemyTypeDefeated(element);
}

void AchievementManager::ResetStatics() {
    claimableCount = 0;
    temporaryEarnedGold = 0;
    temporarySpentGold = 0;
}

void AchievementManager::UnlockArea(int areaNumber) {
    static constexpr AchievementEvent kAreas[] = {
        AchievementEvent::UNLOCK_AREA_2, AchievementEvent::UNLOCK_AREA_3, AchievementEvent::UNLOCK_AREA_4,
        AchievementEvent::UNLOCK_AREA_5, AchievementEvent::UNLOCK_AREA_6};
    if (areaNumber < 2 || areaNumber > 6) return;
    RegisterEvent(kAreas[areaNumber - 2], 1, false);
}

void AchievementManager::UpdateStars() {
    const int stars = ChapterManager::instance ? ChapterManager::instance->GetStoryStars() : 0;
    RegisterEvent(AchievementEvent::EARN_STAR, stars, true);
}

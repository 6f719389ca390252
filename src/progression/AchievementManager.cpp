#include "progression/AchievementManager.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "core/save/DataManager.h"
#include "core/save/LogManager.h"
#include "engine/core/StaticState.h"
#include "hub/ChapterManager.h"

engine::FirstInstance<AchievementManager> AchievementManager::instance;

void AchievementManager::Awake() {
    instance.Keep(this);
}

namespace {
const bool kResetRegistered =
    engine::StaticState::Register("AchievementManager", [] { AchievementManager::ResetStatics(); });
int Magnitude(int count) {
    return count == INT_MIN ? INT_MAX : std::abs(count);
}
}  // namespace
int AchievementManager::temporaryEarnedGold = 0;
int AchievementManager::temporarySpentGold = 0;

const char* AchievementEventName(AchievementEvent e) {
    switch (e) {
        case AchievementEvent::LIKE_FB:
            return "LIKE_FB";
        case AchievementEvent::SUBREDDIT:
            return "SUBREDDIT";
        case AchievementEvent::RATE_STORE:
            return "RATE_STORE";
        case AchievementEvent::DEFEAT_MAYOR_EASY:
            return "DEFEAT_MAYOR_EASY";
        case AchievementEvent::DEFEAT_MAYOR_HARD:
            return "DEFEAT_MAYOR_HARD";
        case AchievementEvent::DEFEAT_CHOWKAT_EASY:
            return "DEFEAT_CHOWKAT_EASY";
        case AchievementEvent::DEFEAT_CHOWKAT_HARD:
            return "DEFEAT_CHOWKAT_HARD";
        case AchievementEvent::DEFEAT_CRIZY_EASY:
            return "DEFEAT_CRIZY_EASY";
        case AchievementEvent::DEFEAT_CRIZY_HARD:
            return "DEFEAT_CRIZY_HARD";
        case AchievementEvent::DEFEAT_TAONG_G_EASY:
            return "DEFEAT_TAONG_G_EASY";
        case AchievementEvent::DEFEAT_TAONG_G_HARD:
            return "DEFEAT_TAONG_G_HARD";
        case AchievementEvent::DEFEAT_GEN_BANTAY_EASY:
            return "DEFEAT_GEN_BANTAY_EASY";
        case AchievementEvent::DEFEAT_GEN_BANTAY_HARD:
            return "DEFEAT_GEN_BANTAY_HARD";
        case AchievementEvent::DEFEAT_D3000_EASY:
            return "DEFEAT_D3000_EASY";
        case AchievementEvent::DEFEAT_D3000_HARD:
            return "DEFEAT_D3000_HARD";
        case AchievementEvent::EARN_STAR:
            return "EARN_STAR";
        case AchievementEvent::DEFEAT_PAPER_ENEMY:
            return "DEFEAT_PAPER_ENEMY";
        case AchievementEvent::DEFEAT_ROCK_ENEMY:
            return "DEFEAT_ROCK_ENEMY";
        case AchievementEvent::DEFEAT_SCISSORS_ENEMY:
            return "DEFEAT_SCISSORS_ENEMY";
        case AchievementEvent::UNLOCK_MAYOR:
            return "UNLOCK_MAYOR";
        case AchievementEvent::UNLOCK_CHOWKAT:
            return "UNLOCK_CHOWKAT";
        case AchievementEvent::UNLOCK_CRIZY:
            return "UNLOCK_CRIZY";
        case AchievementEvent::UNLOCK_TAONG_G:
            return "UNLOCK_TAONG_G";
        case AchievementEvent::UNLOCK_GEN_BANTAY:
            return "UNLOCK_GEN_BANTAY";
        case AchievementEvent::UNLOCK_D3000:
            return "UNLOCK_D3000";
        case AchievementEvent::COMPLETE_DQ:
            return "COMPLETE_DQ";
        case AchievementEvent::EARN_GOLD:
            return "EARN_GOLD";
        case AchievementEvent::SPEND_GOLD:
            return "SPEND_GOLD";
        case AchievementEvent::UNLOCK_PET:
            return "UNLOCK_PET";
        case AchievementEvent::REACH_LEVEL_TAVRIN:
            return "REACH_LEVEL_TAVRIN";
        case AchievementEvent::REACH_LEVEL_MAYOR:
            return "REACH_LEVEL_MAYOR";
        case AchievementEvent::REACH_LEVEL_CHOWKAT:
            return "REACH_LEVEL_CHOWKAT";
        case AchievementEvent::REACH_LEVEL_CRIZY:
            return "REACH_LEVEL_CRIZY";
        case AchievementEvent::REACH_LEVEL_TAONG_G:
            return "REACH_LEVEL_TAONG_G";
        case AchievementEvent::REACH_LEVEL_GEN_BANTAY:
            return "REACH_LEVEL_GEN_BANTAY";
        case AchievementEvent::REACH_LEVEL_D3000:
            return "REACH_LEVEL_D3000";
        case AchievementEvent::UNLOCK_AREA_2:
            return "UNLOCK_AREA_2";
        case AchievementEvent::UNLOCK_AREA_3:
            return "UNLOCK_AREA_3";
        case AchievementEvent::UNLOCK_AREA_4:
            return "UNLOCK_AREA_4";
        case AchievementEvent::UNLOCK_AREA_5:
            return "UNLOCK_AREA_5";
        case AchievementEvent::UNLOCK_AREA_6:
            return "UNLOCK_AREA_6";
        case AchievementEvent::QUICK_LOOT:
            return "QUICK_LOOT";
        case AchievementEvent::COMPLETE_AREA_QUEST:
            return "COMPLETE_AREA_QUEST";
        case AchievementEvent::BUY_GEMS:
            return "BUY_GEMS";
        case AchievementEvent::OPEN_GATCHA:
            return "OPEN_GATCHA";
    }
    return "UNKNOWN";
}

void AchievementManager::RegisterEvent(AchievementEvent achievementEvent, int value, bool replacement) {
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
    switch (element) {
        case WeaknessTriangle::Element::ROCK:
            RegisterEvent(AchievementEvent::DEFEAT_ROCK_ENEMY, 1, false);
            break;
        case WeaknessTriangle::Element::PAPER:
            RegisterEvent(AchievementEvent::DEFEAT_PAPER_ENEMY, 1, false);
            break;
        case WeaknessTriangle::Element::SCISSORS:
            RegisterEvent(AchievementEvent::DEFEAT_SCISSORS_ENEMY, 1, false);
            break;
        default:
            break;
    }
}

void AchievementManager::ResetStatics() {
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

#pragma once

#include "core/rules/WeaknessTriangle.h"
#include "engine/core/Event.h"

// What the daily quests and the achievements count. Any rank reports here, as the events happen;
// the daily-quest and achievement managers (progression) join when their code loads and hand each
// report to the manager of the moment (none: nothing). Listeners run in the order they joined.

// The daily quests' events (stored values: keep them).
enum class QuestEvent {
    COMPLETE_STAGE = 0,
    LEVEL_UP_CHARACTER = 1,
    SPEND_GOLD = 2,
    SPEND_ENERGY = 3,
    PURCHASE_ITEM = 4,
    LEVEL_UP_PET = 5,
    WATCH_AD = 6,
    PICK_UP_ITEM = 7,
    THROW_ENEMY = 8,
    DO_CHARGE_ATTACK = 9,
    DO_DASH_ATTACK = 10,
    DO_JUMP_ATTACK = 11,
    DO_SPECIAL_ATTACK = 12,
    KO_ENEMY_W_JUMP_ATTACK = 13,
    KO_ENEMY_W_CHARGE_ATTACK = 14,
    KO_ENEMY_W_DASH_ATTACK = 15,
    KO_ENEMY_W_WEAPON = 16,
    KO_ENEMY_W_GRAB_ATTACK = 17,
    CONSUME_STAMINA = 18,
    COMBO_COUNT = 19,
    DAMAGE_DEALT = 20,
    KO_ENEMY_POWER_TYPE = 21,
    KO_ENEMY_SPEED_TYPE = 22,
    KO_ENEMY_TECH_TYPE = 23,
    USE_POWER_CHARACTER = 24,
    USE_SPEED_CHARACTER = 25,
    USE_TECH_CHARACTER = 26,
    COMPLETE_STAGE_EASY = 27,
    COMPLETE_STAGE_MEDIUM = 28,
    COMPLETE_STAGE_HARD = 29,
    COMPLETE_DAILY_QUEST = 30,
    ACCESS_DAILY_QUEST = 31,
    QUICK_LOOT = 32,
};
const char* QuestEventName(QuestEvent questEvent);

// The achievement triggers (stored values: keep them).
enum class AchievementEvent {
    LIKE_FB = 0,
    SUBREDDIT = 1,
    RATE_STORE = 44,
    DEFEAT_MAYOR_EASY = 2,
    DEFEAT_MAYOR_HARD = 3,
    DEFEAT_CHOWKAT_EASY = 4,
    DEFEAT_CHOWKAT_HARD = 5,
    DEFEAT_CRIZY_EASY = 6,
    DEFEAT_CRIZY_HARD = 7,
    DEFEAT_TAONG_G_EASY = 8,
    DEFEAT_TAONG_G_HARD = 9,
    DEFEAT_GEN_BANTAY_EASY = 10,
    DEFEAT_GEN_BANTAY_HARD = 11,
    DEFEAT_D3000_EASY = 12,
    DEFEAT_D3000_HARD = 13,
    EARN_STAR = 14,
    DEFEAT_PAPER_ENEMY = 15,
    DEFEAT_ROCK_ENEMY = 16,
    DEFEAT_SCISSORS_ENEMY = 17,
    UNLOCK_MAYOR = 18,
    UNLOCK_CHOWKAT = 19,
    UNLOCK_CRIZY = 20,
    UNLOCK_TAONG_G = 21,
    UNLOCK_GEN_BANTAY = 22,
    UNLOCK_D3000 = 23,
    COMPLETE_DQ = 24,
    EARN_GOLD = 25,
    SPEND_GOLD = 26,
    UNLOCK_PET = 27,
    REACH_LEVEL_TAVRIN = 28,
    REACH_LEVEL_MAYOR = 29,
    REACH_LEVEL_CHOWKAT = 30,
    REACH_LEVEL_CRIZY = 31,
    REACH_LEVEL_TAONG_G = 32,
    REACH_LEVEL_GEN_BANTAY = 33,
    REACH_LEVEL_D3000 = 34,
    UNLOCK_AREA_2 = 35,
    UNLOCK_AREA_3 = 36,
    UNLOCK_AREA_4 = 37,
    UNLOCK_AREA_5 = 38,
    UNLOCK_AREA_6 = 39,
    QUICK_LOOT = 40,
    COMPLETE_AREA_QUEST = 41,
    BUY_GEMS = 42,
    OPEN_GATCHA = 43,
};
const char* AchievementEventName(AchievementEvent achievementEvent);

namespace ProgressEvents {

// (event, value, replacement): with replacement the value replaces the count, else it adds.
using QuestReport = engine::Event<QuestEvent, int, bool>;
using AchievementReport = engine::Event<AchievementEvent, int, bool>;

// The lists. They outlive scenes and the data wipe: a listener that is not a static function
// joins with its owner's life token, so that it ends with its owner.
QuestReport& Quests();
AchievementReport& Achievements();

void ReportQuest(QuestEvent questEvent, int value, bool replacement);
void ReportAchievement(AchievementEvent achievementEvent, int value, bool replacement);
// One defeat of an enemy of that element (DEFEAT_ROCK_ENEMY, ..._PAPER_, ..._SCISSORS_); nothing
// for another value.
void ReportEnemyTypeDefeated(WeaknessTriangle::Element element);

}  // namespace ProgressEvents

/*
 * Turns progress events into printable names and passes reports of them on to listeners. There are
 * two separate channels, quests and achievements, each with its own event enum and its own
 * listener list, and a report on one never reaches the other. The report functions hand event,
 * value and replacement flag on unchanged; no count or queue is kept here, so the arithmetic is
 * the listeners' work. ReportEnemyTypeDefeated sits on top of ReportAchievement and so feeds the
 * achievement list only.
 */
#include "core/events/ProgressEvents.h"

// Matches on the enumerator, not on its position, so reordering the cases changes nothing. The
// result is a string literal: it stays valid for the whole run and the caller must not free it.
// Each text equals its enumerator's spelling, so a renamed enumerator needs its text changed by
// hand. A new event needs a case here, or it is reported under the fallback name.
const char* QuestEventName(QuestEvent e) {
    switch (e) {
        case QuestEvent::COMPLETE_STAGE:
            return "COMPLETE_STAGE";
        case QuestEvent::LEVEL_UP_CHARACTER:
            return "LEVEL_UP_CHARACTER";
        case QuestEvent::SPEND_GOLD:
            return "SPEND_GOLD";
        case QuestEvent::SPEND_ENERGY:
            return "SPEND_ENERGY";
        case QuestEvent::PURCHASE_ITEM:
            return "PURCHASE_ITEM";
        case QuestEvent::LEVEL_UP_PET:
            return "LEVEL_UP_PET";
        case QuestEvent::WATCH_AD:
            return "WATCH_AD";
        case QuestEvent::PICK_UP_ITEM:
            return "PICK_UP_ITEM";
        case QuestEvent::THROW_ENEMY:
            return "THROW_ENEMY";
        case QuestEvent::DO_CHARGE_ATTACK:
            return "DO_CHARGE_ATTACK";
        case QuestEvent::DO_DASH_ATTACK:
            return "DO_DASH_ATTACK";
        case QuestEvent::DO_JUMP_ATTACK:
            return "DO_JUMP_ATTACK";
        case QuestEvent::DO_SPECIAL_ATTACK:
            return "DO_SPECIAL_ATTACK";
        case QuestEvent::KO_ENEMY_W_JUMP_ATTACK:
            return "KO_ENEMY_W_JUMP_ATTACK";
        case QuestEvent::KO_ENEMY_W_CHARGE_ATTACK:
            return "KO_ENEMY_W_CHARGE_ATTACK";
        case QuestEvent::KO_ENEMY_W_DASH_ATTACK:
            return "KO_ENEMY_W_DASH_ATTACK";
        case QuestEvent::KO_ENEMY_W_WEAPON:
            return "KO_ENEMY_W_WEAPON";
        case QuestEvent::KO_ENEMY_W_GRAB_ATTACK:
            return "KO_ENEMY_W_GRAB_ATTACK";
        case QuestEvent::CONSUME_STAMINA:
            return "CONSUME_STAMINA";
        case QuestEvent::COMBO_COUNT:
            return "COMBO_COUNT";
        case QuestEvent::DAMAGE_DEALT:
            return "DAMAGE_DEALT";
        case QuestEvent::KO_ENEMY_POWER_TYPE:
            return "KO_ENEMY_POWER_TYPE";
        case QuestEvent::KO_ENEMY_SPEED_TYPE:
            return "KO_ENEMY_SPEED_TYPE";
        case QuestEvent::KO_ENEMY_TECH_TYPE:
            return "KO_ENEMY_TECH_TYPE";
        case QuestEvent::USE_POWER_CHARACTER:
            return "USE_POWER_CHARACTER";
        case QuestEvent::USE_SPEED_CHARACTER:
            return "USE_SPEED_CHARACTER";
        case QuestEvent::USE_TECH_CHARACTER:
            return "USE_TECH_CHARACTER";
        case QuestEvent::COMPLETE_STAGE_EASY:
            return "COMPLETE_STAGE_EASY";
        case QuestEvent::COMPLETE_STAGE_MEDIUM:
            return "COMPLETE_STAGE_MEDIUM";
        case QuestEvent::COMPLETE_STAGE_HARD:
            return "COMPLETE_STAGE_HARD";
        case QuestEvent::COMPLETE_DAILY_QUEST:
            return "COMPLETE_DAILY_QUEST";
        case QuestEvent::ACCESS_DAILY_QUEST:
            return "ACCESS_DAILY_QUEST";
        case QuestEvent::QUICK_LOOT:
            return "QUICK_LOOT";
    }
    // Reached only by a value without a case, such as an integer cast to the enum: 33 is one past
    // QUICK_LOOT = 32 and ends here. The switch has no default, so a compiler that checks enum
    // switches can point out a forgotten enumerator.
    return "UNKNOWN";
}

// Works like QuestEventName, for the other enum. Some texts occur in both: SPEND_GOLD is 2 as a
// quest event and 26 as an achievement event, QUICK_LOOT is 32 and 40. A name alone therefore does
// not tell which enum it came from.
const char* AchievementEventName(AchievementEvent e) {
    switch (e) {
        case AchievementEvent::LIKE_FB:
            return "LIKE_FB";
        case AchievementEvent::SUBREDDIT:
            return "SUBREDDIT";
        // The values do not follow the order of declaration: this one is declared third but has
        // the value 44. A plain array of names in declaration order, indexed by value, would
        // return wrong texts.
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
    // As with the quest names, callers get a usable string and never null, here for instance for
    // 45.
    return "UNKNOWN";
}

namespace ProgressEvents {

// The list is built on the first call, so code that joins during static initialisation in another
// source file finds it ready, whatever order the files are initialised in. Every caller gets a
// reference to the same object; copying it instead would leave the new listener on a list that
// ReportQuest does not use.
QuestReport& Quests() {
    static QuestReport list;
    return list;
}

AchievementReport& Achievements() {
    static AchievementReport list;
    return list;
}

// The flag decides how a listener should read the value: with a count of 5 and a value of 3, false
// means 8 and true means 3. Mixing them up turns a running total into an addition.
void ReportQuest(QuestEvent questEvent, int value, bool replacement) {
    Quests().Invoke(questEvent, value, replacement);
}

// Takes an AchievementEvent, so a happening that counts for both systems has to be reported twice,
// once through each function.
void ReportAchievement(AchievementEvent achievementEvent, int value, bool replacement) {
    Achievements().Invoke(achievementEvent, value, replacement);
}

// Maps an element to its own achievement event. Each call stands for one defeat, so three defeated
// enemies need three calls.
void ReportEnemyTypeDefeated(WeaknessTriangle::Element element) {
    switch (element) {
        case WeaknessTriangle::Element::ROCK:
            // Value 1 without replacement adds to the count: 7 becomes 8. With replacement every
            // defeat would set it back to 1.
            ReportAchievement(AchievementEvent::DEFEAT_ROCK_ENEMY, 1, false);
            break;
        case WeaknessTriangle::Element::PAPER:
            ReportAchievement(AchievementEvent::DEFEAT_PAPER_ENEMY, 1, false);
            break;
        case WeaknessTriangle::Element::SCISSORS:
            ReportAchievement(AchievementEvent::DEFEAT_SCISSORS_ENEMY, 1, false);
            break;
        // An element outside the three has no matching achievement event, so nothing is sent.
        default:
            break;
    }
}

}  // namespace ProgressEvents

/*
 * Counts game events into tiered achievements and pays out the tiers the player claims. The static
 * entry points turn a game fact into an event and send it through ProgressEvents, which brings it
 * back to Handle on the kept manager. Handle changes and saves all tiers of the matching
 * achievements, then recounts the claimable ones so that the badges follow. TakeSetup has to run
 * before LoadProgress, which only fills tiers that already exist. Temporary gold waits in static
 * totals until the inventory is saved.
 */
#include "progression/AchievementManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/save/LogManager.h"
#include "engine/core/StaticState.h"
#include "engine/util/Log.h"
#include "hub/ChapterManager.h"
#include "hub/OverworldMenu.h"
#include "menus/RatingScreen.h"
#include "platform/Platform.h"
#include "progression/AchievementMenu.h"
#include "progression/DailyQuestManager.h"

engine::FirstInstance<AchievementManager> AchievementManager::instance;

namespace {
// Exists for its initialiser, which registers the reset at load, before a manager is needed.
const bool kResetRegistered =
    engine::StaticState::Register("AchievementManager", [] { AchievementManager::ResetStatics(); });
// The achievements hear every rank's reports for the whole process; the manager of the moment
// takes them.
const ProgressEvents::AchievementReport::Id kJoined =
    ProgressEvents::Achievements().Add(&AchievementManager::Handle);
// The progression's one listener of the inventory's gold, so that achievements hear it before
// the daily quests, as the stored progress expects.
const Inventory::GoldNotice::Id kGoldJoined = Inventory::GoldChanged().Add([](int quantity, bool temporary) {
    // Spending arrives as a negative quantity, and zero takes that branch too. The achievements
    // reduce it to a magnitude, while the daily quests receive it with its sign.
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
// INT_MIN has no positive counterpart in an int, so std::abs would be undefined for it; the
// largest int stands in.
int Magnitude(int count) {
    return count == INT_MIN ? INT_MAX : std::abs(count);
}
// Adds in long long, where two ints cannot overflow, then clamps: 2147483647 + 5 stays 2147483647
// instead of wrapping to a negative count.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// An empty link only leaves a log line; the callers report their event in both cases.
void OpenPage(const std::string& link, const char* field) {
    if (link.empty())
        engine::Log::Warning(std::string("AchievementManager: no ") + field + " in data/links.json");
    else
        platform::Platform::Device().OpenURL(link);
}
}  // namespace

int AchievementManager::claimableCount = 0;
int AchievementManager::temporaryEarnedGold = 0;
int AchievementManager::temporarySpentGold = 0;

// --- One tier ---

void AchievementManager::AchievementProgress::Increment(int increment) {
    progressData.currentValue = SaturatingAdd(progressData.currentValue, increment);
    DataManager::SaveAchievementProgress(progressData);
}

void AchievementManager::AchievementProgress::Replace(int newValue) {
    progressData.currentValue = newValue;
    DataManager::SaveAchievementProgress(progressData);
}

void AchievementManager::AchievementProgress::Claim() {
    progressData.isClaimed = true;
    DataManager::SaveAchievementProgress(progressData);
}

// --- One achievement ---

AchievementManager::Achievement::Achievement(AchievementEvent event,
                                             const std::vector<AchievementData>& tiers)
    : achievementEvent(event) {
    // Copies the design data into each tier, so the achievement does not depend on the setup's
    // lifetime.
    for (const AchievementData& tier : tiers) progressData.push_back({tier, {tier.id, 0, false}});
}

bool AchievementManager::Achievement::IsDone() const {
    // The emptiness test must come first, as back() on an empty vector is undefined. Only the last
    // tier is examined: it has the highest target, and claims go in tier order.
    return !progressData.empty() && progressData.back().IsComplete() &&
           progressData.back().progressData.isClaimed;
}

bool AchievementManager::Achievement::IsClaimable() const {
    return std::any_of(progressData.begin(), progressData.end(),
                       [](const AchievementProgress& t) { return t.IsClaimable(); });
}

bool AchievementManager::Achievement::HasProgress() const {
    return std::any_of(progressData.begin(), progressData.end(),
                       [](const AchievementProgress& t) { return t.progressData.currentValue > 0; });
}

const AchievementManager::AchievementProgress* AchievementManager::Achievement::ShownTier() const {
    // With targets 10, 50 and 100, a count of 60 and only the first tier claimed, this passes over
    // 10 and returns 50, which is complete but still to be claimed.
    for (const AchievementProgress& tier : progressData)
        if (!(tier.IsComplete() && tier.progressData.isClaimed)) return &tier;
    // Everything is claimed here, so the last tier is returned to give a finished achievement
    // something to show.
    return progressData.empty() ? nullptr : &progressData.back();
}

AchievementManager::AchievementProgress* AchievementManager::Achievement::FirstClaimable() {
    // The pointer leads into progressData, so a Claim through it changes the stored tier itself.
    // It holds only until the list is rebuilt, as TakeSetup does.
    for (AchievementProgress& tier : progressData)
        if (tier.IsClaimable()) return &tier;
    return nullptr;
}

// --- The manager ---

void AchievementManager::Awake() {
    instance.Keep(this);
}

void AchievementManager::Start() {
    // A later copy must not load: its recount would overwrite the claimableCount that all share.
    if (instance.get() == this) LoadProgress();
}

void AchievementManager::TakeSetup(const AchievementSetup& setup) {
    // Drops the progress held in memory. claimableCount keeps its former value until LoadProgress
    // recounts.
    achievements.clear();
    for (const AchievementSetup::Entry& entry : setup.achievements)
        achievements.emplace_back(entry.achievementEvent, entry.tiers);
}

void AchievementManager::LoadProgress() {
    for (Achievement& achievement : achievements) {
        // Example with targets 10, 50 and 100: the first two records are read with value 30, the
        // second is unfinished, and the third tier takes 30 without a read. As targets rise, a
        // value below one target is below the later ones too, so the tiers filled this way cannot
        // be complete or claimable.
        bool unfinishedMet = false;
        int unfinishedValue = 0;
        for (AchievementProgress& tier : achievement.progressData) {
            if (unfinishedMet) {
                tier.progressData = {tier.achievement.id, unfinishedValue, false};
                continue;
            }
            tier.progressData = DataManager::LoadAchievementProgress(tier.achievement.id);
            // Sets the id from the design data whatever the record held, so that later saves go
            // under this tier's own key.
            tier.progressData.id = tier.achievement.id;
            if (!tier.IsComplete()) {
                unfinishedMet = true;
                unfinishedValue = tier.progressData.currentValue;
            }
        }
    }
    RecountClaimable();
}

void AchievementManager::RecountClaimable() {
    int count = 0;
    // Counts tiers, not achievements: a value of 60 against unclaimed targets 10, 50 and 100 adds
    // 2.
    for (const Achievement& achievement : achievements)
        for (const AchievementProgress& tier : achievement.progressData) count += tier.IsClaimable() ? 1 : 0;
    SetClaimableCount(count);
}

void AchievementManager::SetClaimableCount(int count) {
    // Stored before the refreshes, because AchievementMenu::UpdateNotifs reads it. Either screen
    // may be absent.
    claimableCount = count;
    if (DailyQuestManager::instance) DailyQuestManager::instance->CheckDailyQuestButtonNotif();
    if (AchievementMenu::instance) AchievementMenu::instance->UpdateNotifs();
}

void AchievementManager::RegisterEvent(AchievementEvent achievementEvent, int value, bool replacement) {
    ProgressEvents::ReportAchievement(achievementEvent, value, replacement);
}

// The cast to void has no effect at run time; it merely names the constant that joined this
// listener.
void AchievementManager::Handle(AchievementEvent achievementEvent, int value, bool replacement) {
    (void)kJoined;
    // Without a manager the event is dropped, not queued for a later one.
    if (!instance) return;
    bool touched = false;
    for (auto& achievement : instance->achievements) {
        if (achievement.achievementEvent != achievementEvent) continue;
        // All tiers take the change, not just the shown one, so the next tier already holds the
        // count when its turn comes. Adding 5 at 8 gives 13 everywhere: a target of 10 becomes
        // claimable and a target of 50 stands at 13. A replacement may also lower the value.
        for (auto& tier : achievement.progressData) {
            if (replacement)
                tier.Replace(value);
            else
                tier.Increment(value);
        }
        touched = true;
        LogManager::Log(std::string("ACHIEVEMENT REGISTER: ") + AchievementEventName(achievementEvent) + " " +
                        std::to_string(value) + " " + (replacement ? "True" : "False"));
    }
    if (touched) instance->RecountClaimable();
    // The flags are raised even when no achievement matched. AchievementMenu sorts its list again
    // the next time it is shown, not at once.
    instance->screenOutdated = true;
    AchievementMenu::isOutdated = true;
}

bool AchievementManager::ClaimNext(int achievementIndex) {
    // Tested before the cast to size_t, which would turn a negative index into a huge one.
    if (achievementIndex < 0 || achievementIndex >= static_cast<int>(achievements.size())) return false;
    AchievementProgress* tier = achievements[static_cast<std::size_t>(achievementIndex)].FirstClaimable();
    if (!tier) return false;
    // The claim is stored before the rewards are granted. A gold reward can come back as an
    // EARN_GOLD event during the loop below; Handle then changes values but does not resize the
    // lists, so the tier pointer stays valid.
    tier->Claim();
    if (Inventory::instance)
        for (const AchievementData::Reward& reward : tier->achievement.rewards)
            if (InventoryItem* item = Inventory::instance->GetItem(reward.item))
                Inventory::instance->AddItem(item, reward.amount, false, true);
    RecountClaimable();
    screenOutdated = true;
    AchievementMenu::isOutdated = true;
    return true;
}

void AchievementManager::EarnGold(int count, bool isTemporary) {
    int magnitude = Magnitude(count);
    if (isTemporary)
        temporaryEarnedGold = SaturatingAdd(temporaryEarnedGold, magnitude);
    else
        RegisterEvent(AchievementEvent::EARN_GOLD, magnitude, false);
}

void AchievementManager::SpendGold(int count, bool isTemporary) {
    // A spend of -30 counts as 30, so SPEND_GOLD rises like any other progress.
    int magnitude = Magnitude(count);
    if (isTemporary)
        temporarySpentGold = SaturatingAdd(temporarySpentGold, magnitude);
    else
        RegisterEvent(AchievementEvent::SPEND_GOLD, magnitude, false);
}

void AchievementManager::OnInventorySave() {
    // Temporary gains of 20 and 15 and a spend of -10 become one EARN_GOLD of 35 and one
    // SPEND_GOLD of 10. The totals are cleared only after both reports; otherwise the gold would
    // be lost, and without clearing, the next save would count it again.
    RegisterEvent(AchievementEvent::EARN_GOLD, temporaryEarnedGold, false);
    RegisterEvent(AchievementEvent::SPEND_GOLD, temporarySpentGold, false);
    temporaryEarnedGold = 0;
    temporarySpentGold = 0;
}

void AchievementManager::EnemyTypeDefeated(WeaknessTriangle::Element element) {
    ProgressEvents::ReportEnemyTypeDefeated(element);
}

void AchievementManager::ResetStatics() {
    // Writes the fields directly instead of through SetClaimableCount, so no badge is refreshed.
    // The tiers held by a living manager are left alone.
    claimableCount = 0;
    temporaryEarnedGold = 0;
    temporarySpentGold = 0;
}

void AchievementManager::UnlockArea(int areaNumber) {
    static constexpr AchievementEvent kAreas[] = {
        AchievementEvent::UNLOCK_AREA_2, AchievementEvent::UNLOCK_AREA_3, AchievementEvent::UNLOCK_AREA_4,
        AchievementEvent::UNLOCK_AREA_5, AchievementEvent::UNLOCK_AREA_6};
    // Guards the table lookup: area 2 is index 0 and area 6 is index 4, and any other number would
    // read outside the array.
    if (areaNumber < 2 || areaNumber > 6) return;
    RegisterEvent(kAreas[areaNumber - 2], 1, false);
}

void AchievementManager::UpdateStars() {
    const int stars = ChapterManager::instance ? ChapterManager::instance->GetStoryStars() : 0;
    // The stars are a total, not a gain, hence the replacement: reports of 12 and then 15 leave
    // 15, not 27.
    RegisterEvent(AchievementEvent::EARN_STAR, stars, true);
}

void AchievementManager::CharacterUnlock(Character::CharacterName characterName) {
    using N = Character::CharacterName;
    using E = AchievementEvent;
    switch (characterName) {
        case N::MAYOR:
            return RegisterEvent(E::UNLOCK_MAYOR, 1, false);
        case N::CHOWKAT:
            return RegisterEvent(E::UNLOCK_CHOWKAT, 1, false);
        case N::CRIZY:
            return RegisterEvent(E::UNLOCK_CRIZY, 1, false);
        case N::TAONG_G:
            return RegisterEvent(E::UNLOCK_TAONG_G, 1, false);
        case N::GEN_BANTAY:
            return RegisterEvent(E::UNLOCK_GEN_BANTAY, 1, false);
        case N::D3000:
            return RegisterEvent(E::UNLOCK_D3000, 1, false);
        default:
            return;
    }
}

void AchievementManager::LevelUp(Character::CharacterName characterName, int currentLevel) {
    using N = Character::CharacterName;
    using E = AchievementEvent;
    // A level is a running total too, so each report replaces the last: level 3 and then level 4
    // leaves 4, where adding would give 7.
    switch (characterName) {
        case N::TAVRIN:
            return RegisterEvent(E::REACH_LEVEL_TAVRIN, currentLevel, true);
        case N::MAYOR:
            return RegisterEvent(E::REACH_LEVEL_MAYOR, currentLevel, true);
        case N::CHOWKAT:
            return RegisterEvent(E::REACH_LEVEL_CHOWKAT, currentLevel, true);
        case N::CRIZY:
            return RegisterEvent(E::REACH_LEVEL_CRIZY, currentLevel, true);
        case N::TAONG_G:
            return RegisterEvent(E::REACH_LEVEL_TAONG_G, currentLevel, true);
        case N::GEN_BANTAY:
            return RegisterEvent(E::REACH_LEVEL_GEN_BANTAY, currentLevel, true);
        case N::D3000:
            return RegisterEvent(E::REACH_LEVEL_D3000, currentLevel, true);
        default:
            return;
    }
}

// --- The action buttons ---

bool AchievementManager::IsAction(std::string_view functionName) {
    // An exact, case-sensitive match. ParseTier uses it at load, so a misspelt action is reported
    // before a button can call it.
    return std::find(std::begin(kActions), std::end(kActions), functionName) != std::end(kActions);
}

bool AchievementManager::CallActionButtonFunction(std::string_view functionName) {
    // Actions are chosen by position in kActions; reordering that table without these branches
    // would send buttons to the wrong page.
    if (functionName == kActions[0])
        ActionRedirectFB();
    else if (functionName == kActions[1])
        ActionRedirectReddit();
    else if (functionName == kActions[2])
        ActionRedirectRateStore();
    else {
        engine::Log::Warning("AchievementManager: no action \"" + std::string(functionName) + "\"");
        return false;
    }
    return true;
}

void AchievementManager::ActionRedirectFB() {
    OpenPage(RatingLinks::Current().socialPage, "socialPage");
    // Set to 1 instead of added, so repeated visits still count as one.
    RegisterEvent(AchievementEvent::LIKE_FB, 1, true);
}

void AchievementManager::ActionRedirectReddit() {
    OpenPage(RatingLinks::Current().forumPage, "forumPage");
    RegisterEvent(AchievementEvent::SUBREDDIT, 1, true);
}

void AchievementManager::ActionRedirectRateStore() {
    OpenPage(RatingLinks::Current().storePage, "storePage");
    // The flag and the event record that the page was requested; nothing here learns whether a
    // rating was given.
    platform::Platform::Store().SetInt(OverworldMenu::RATE_KEY, 1);
    RegisterEvent(AchievementEvent::RATE_STORE, 1, true);
}

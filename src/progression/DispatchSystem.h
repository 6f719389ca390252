#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "core/rules/WeaknessTriangle.h"
#include "economy/DropRateList.h"
#include "economy/ItemCatalogue.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "progression/DispatchInfo.h"

class ChapterInfo;
class CharacterSelectData;
class StageInfo;
class InventoryItem;
namespace engine {
class DataRegistry;
}

// The dispatch missions' design data, data/progression/dispatch.json:
//
//   { "dispatchCost": { "item": <item id>, "amount": <int> }, "enemyPuppet": <sprite id>,
//     "chapters": [ { "chapter": <story chapter id>, "focusType": "ROCK" | "PAPER" | "SCISSORS",
//                     "caps": {table}, "orbs": {table}, "pets": {table} } ] }
//
// A {table} is a drop table as items.json writes one (economy/ItemCatalogue.h). Each story
// chapter appears once.
struct DispatchSetup {
    static constexpr const char* kType = "dispatchSetup";
    static constexpr const char* kId = "dispatch";

    struct Chapter {
        std::string chapter;
        WeaknessTriangle::Element focusType = WeaknessTriangle::Element::ROCK;
        DropTableRecord caps, orbs, pets;
    };
    int costItem = 1;
    int costAmount = 100;
    std::string enemyPuppet;
    std::vector<Chapter> chapters;

    static void Register(engine::DataRegistry& registry);
    static const DispatchSetup* Find(const engine::DataRegistry& registry);
};

// Eight-hour dispatch missions, one slot per story chapter. A mission's outcome is rolled from a
// chance when it starts (and again at each speed-up); a done mission is settled once: all its
// rewards, half of them for an advert, or nothing. Settling is one frame's writes, so a kill
// during it keeps either the whole settle or none of it. A persistent singleton.
class DispatchSystem : public engine::Component {
public:
    static constexpr double dispatchHours = 8.0;
    static constexpr double adSpeedUpMin = 30.0;
    static constexpr double gemsPerHour = 10.0;
    static constexpr double gemRetreiveCost = 50.0;
    static constexpr int focusCap = 6;
    static constexpr int focusOrb = 6;
    static constexpr int focusPet = 8;
    static constexpr int dispatchCharCap = 8;
    static constexpr int dispatchCharOrb = 8;

    struct ChapterDispatchReward {
        WeaknessTriangle::Element focusType = WeaknessTriangle::Element::ROCK;
        ChapterInfo* chapterInfo = nullptr;
        DropRateList capsDropList, orbsDropList, petsDropList;
    };

    static engine::FirstInstance<DispatchSystem> instance;

    ItemAmountPair dispatchCost;
    std::vector<ChapterDispatchReward> chapterDispatchRewards;
    std::vector<DispatchInfo> dispatches;
    const StageInfo* requiredCompleteStage = nullptr;
    std::function<void()> OnAdFinished;  // the reward of the advert being shown

    void Awake() override;
    // LoadDispatches, then the badge.
    void Start() override;

    // The design data: the price and one slot per listed chapter that `findChapter` knows.
    void TakeSetup(const DispatchSetup& setup,
                   const std::function<ChapterInfo*(const std::string&)>& findChapter,
                   const std::function<InventoryItem*(int)>& findItem,
                   const std::function<DropRateList(const DropTableRecord&)>& makeTable);

    bool isUnlocked() const;
    // The slots from the design data, each with its stored mission.
    void LoadDispatches();
    DispatchInfo* GetDispatchInfo(const ChapterInfo* chapterInfo);
    // The slot whose mission (running or done, not yet claimed) carries the klonder; none when
    // it is at home.
    DispatchInfo* GetCharacterDispatchInfo(const CharacterSelectData* character);
    // The same by roster index for the hub: from the live slots, or from the store when no
    // system runs.
    static std::optional<DispatchInfo::DispatchData> GetCharacterDispatchInfo(int rosterIndex);

    // The chance in percent, 0 to 90: element against the focus, level against the roster's
    // highest, the chapter's stars; 0 without a chapter.
    static float GetSuccessRate(const ChapterInfo* chapterInfo, const CharacterSelectData* character);
    static float GetTypeFactor(const ChapterInfo* chapterInfo, const CharacterSelectData* character);
    static float GetLevelFactor(const CharacterSelectData* character);
    static float GetStarFactor(const ChapterInfo* chapterInfo);

    // The screen's checks before a send, with the toasts: a klonder chosen, the price held.
    bool CanStartDispatch(const CharacterSelectData* character, bool showNotif) const;
    // Spends the price and sends the klonder for eight hours. Refused (false, nothing spent) for
    // an occupied slot, a chapter not complete, a klonder already away or a price not held.
    bool StartDispatch(ChapterInfo* chapterInfo, CharacterSelectData* characterData);

    // max(0, ceiling(hours left)) x 10.
    static int GetGemSpeedUpCost(platform::DateTime endDate);
    // instant: by gems, done at once; else by advert, 30 minutes earlier. Each rolls anew.
    void SpeedUpDispatch(DispatchInfo* dispatchInfo, bool instant);

    // Grant a done mission's rewards, in full or halved, show them, delete the record and claim
    // the slot; false, changing nothing, unless the chapter's mission is DONE.
    static bool CollectAll(const ChapterInfo* chapterInfo);
    static bool CollectHalf(const ChapterInfo* chapterInfo);
    // A failed mission's rewards for 50 gems ("NOT ENOUGH GEMS" when short).
    bool CollectAllForGems(const ChapterInfo* chapterInfo);
    // A done mission given up: the record deleted, the slot claimed, nothing granted.
    bool Discard(const ChapterInfo* chapterInfo);
    // An advert, then half the rewards; `onCollected` runs after a collect.
    void WatchToCollectHalf(const ChapterInfo* chapterInfo, std::function<void()> onCollected);

    // The hub's dispatch badge: shown while some slot's mission is DONE.
    void CheckDispatchNotif();

    void RegisterCallbacks();
    void RemoveCallbacks();
    void OnAdSkipped();
    void OnAdFailed();

    // The rewards of a mission: the three tables' draws, then the klonder's own token and orb.
    static std::vector<ItemAmountPair::Ptr> ComposeRewards(DispatchInfo& slot);

private:
    enum class Settle { ALL, HALF, NOTHING };
    static bool SettleDone(const ChapterInfo* chapterInfo, Settle settle, int gemPrice);

    bool badgeShown_ = false;
};

#pragma once
#include <vector>

#include "core/items/InventoryItem.h"
#include "core/items/ItemAmountPair.h"
#include "core/settings/GlobalConstants.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "platform/DateTime.h"

// The player's items: one owned count per item id, changed by one operation that takes a signed
// quantity, so gaining and spending are the same call. Gems (id 0) and coins (id 1) are mirrored
// in gemsX and coinsX. Each change is saved at once unless marked temporary; temporary changes
// wait for SaveInventory. Counts may go negative: spenders check before they spend.
// A persistent manager: the first one created is kept across scenes, later copies destroy
// themselves. Its rules need no scene; only the currency report runs on the engine's clock.
//
// What the inventory tells the game goes through the static events below. Their listeners join
// once, at load, where they are defined (so the data wipe leaves these lists alone). A change
// raises them in the order the direct calls ran before:
//   AddItem:  ItemsChanged, then for gems and coins GoldChanged (coins, when reported),
//             CurrencyChanged, ItemsChanged
//   AddCoins: GoldChanged, CurrencyChanged, ItemsChanged
class Inventory : public engine::Component {
public:
    using Notice = engine::Event<>;
    using GoldNotice = engine::Event<int, bool>;
    using TotalsNotice = engine::Event<int, int>;

    // A count changed. Listeners refresh the badges: the klonders' dot (hub, CharacterManager)
    // and the pets' dot (progression, CatSystem). Each sets its own dot, so their order does not
    // matter.
    static Notice& ItemsChanged();
    // The gold mirrors changed: the hub's counters (hub, OverworldMenu). Raised before the
    // badges' ItemsChanged of the same change.
    static Notice& CurrencyChanged();
    // Coins moved (signed quantity, temporary): earned when above 0, spent when below, never 0.
    // One listener, the progression's, which keeps the order the stored progress relies on:
    // AchievementManager::EarnGold (or SpendGold), then DailyQuestManager::SpendGold.
    static GoldNotice& GoldChanged();
    // SaveInventory saved every pair: the temporary totals go out (progression:
    // AchievementManager::OnInventorySave, then DailyQuestManager::OnInventorySave).
    static Notice& Saved();
    // Start loaded the counts and scheduled the report: the reward screen is prepared (economy,
    // RewardMenu::Initialize).
    static Notice& Started();
    // The periodic currency report (total gold, total gems): services (Analytics::TotalGold, then
    // Analytics::TotalGems).
    static TotalsNotice& TotalsDue();

    static constexpr int GEM_ID = GlobalConstants::GEM_ID;
    static constexpr int COIN_ID = GlobalConstants::GOLD_ID;

    static engine::FirstInstance<Inventory> instance;

    int gemsX = 0;
    int coinsX = 0;
    std::vector<InventoryItem*> itemsList;  // the catalogue, in load order
    InventoryItem* energyItem = nullptr;
    std::vector<ItemAmountPair::Ptr> items;  // owned counts, one pair per id, in the order first met
    platform::DateTime analyticsCooldown;    // time of the next currency report
    int analyticsRepeatSeconds = 900;

    void Awake() override;
    // Loads every count, schedules the currency report, prepares the reward screen.
    void Start() override;

    void AddItem(InventoryItem* item, int quantity, bool temporary, bool isAchievement);
    void AddGem(int amount, bool temporary);
    void ConsumeGem(int amount, bool temporary);   // amount is the positive cost
    void ConsumeCoin(int amount, bool temporary);  // amount is the positive cost
    // Adds straight to the coin pair; stage rewards, the advert reward and the developer tools use it.
    void AddCoins(int amount, bool temporary);

    // The first catalogue item with that id, or nullptr.
    InventoryItem* GetItem(int id) const;
    // The live owned pair. When none is owned: with createIfNull a new pair of 0 is appended
    // (nullptr, logged, when the catalogue has no such item); without, a detached empty pair.
    ItemAmountPair::Ptr GetItemAmountPair(int id, bool createIfNull);
    ItemAmountPair::Ptr GetItemAmountPair(InventoryItem* item, bool createIfNull);
    // The amount of the pair holding that very asset; 0 when none.
    int GetItemCount(const InventoryItem* item) const;
    int GetItemCountNonCurrency(const InventoryItem* item) const;
    bool HasItem(const InventoryItem* item) const;
    bool HasItem(const InventoryItem* item, int quantity) const;
    int GetListIndex(const InventoryItem* item) const;  // -1 when absent

    void LoadInventory();
    // Saves every owned pair, then reports the gold of temporary changes.
    void SaveInventory();
    void SaveInventoryItem(const ItemAmountPair& itemAmountPair);
    // A designers' check: warns about the first two catalogue items sharing an id.
    void ValidateItemIds() const;

    // Reads the next report time and schedules SendAnalytics after the remaining whole seconds
    // (at the next delayed-call pass when due), then every analyticsRepeatSeconds.
    void TryAnalytics();
    // Raises TotalsDue with total gold and gems and stores the next report time.
    void SendAnalytics();
    // Whole seconds from now to the stored report time, 0 when it has passed.
    int AnalyticsDelaySeconds() const;

    KLONDERS_METHODS(Inventory, engine::Component, {"SendAnalytics", &Inventory::SendAnalytics})

private:
    // False when refused: another asset already holds the id.
    bool AddItemNonCurrency(InventoryItem* item, int quantity, bool temporary);
    void UpdateCurrencyReferences();
    void RefreshBadges();
    void RefreshHub();
    ItemAmountPair::Ptr FindPairById(int id) const;
    ItemAmountPair::Ptr FindPairByItem(const InventoryItem* item) const;
    int RepeatSeconds() const;
};

#include <string>
#include <vector>

#include "assembly/scenes/dev/DevScenes.h"
#include "core/items/Inventory.h"
#include "economy/RewardMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/util/Log.h"

namespace DevScenes {

namespace {

// Grants a few items half a second in, shows them on the reward screen and says when the screen
// is confirmed, so that the screen can be checked end to end from an input script.
class RewardCheck : public engine::Component {
public:
    void Start() override { StartRoutine(Grant()); }

private:
    engine::Routine Grant() {
        co_await engine::WaitForSeconds(0.5f);
        Inventory* inventory = Inventory::instance.get();
        if (!inventory) co_return;
        std::vector<ItemAmountPair::Ptr> granted = {
            ItemAmountPair::Make(inventory->GetItem(Inventory::GEM_ID), 50),
            ItemAmountPair::Make(inventory->GetItem(Inventory::COIN_ID), 120)};
        for (InventoryItem* item : inventory->itemsList)
            if (item && item->currencyType == InventoryItem::CurrencyType::TANSAN) {
                granted.push_back(ItemAmountPair::Make(item, 3));
                break;
            }
        RewardMenu::Initialize();
        for (const auto& pair : granted) {
            if (!pair->inventoryItem) continue;
            inventory->AddItem(pair->inventoryItem, pair->amount, false, true);
            RewardMenu::AddItem(pair);
        }
        engine::Log::Info("Reward Check: granted " + std::to_string(granted.size()) + " lines");
        RewardMenu::Show([] {
            const Inventory* held = Inventory::instance.get();
            engine::Log::Info("Reward Check: confirmed with " + std::to_string(held ? held->gemsX : 0) +
                              " gems and " + std::to_string(held ? held->coinsX : 0) + " coins");
        });
    }
};

}  // namespace

void BuildRewardCheck(engine::Scene) {
    MakeStandaloneBasics();
    engine::GameObject::Create("RewardCheck")->AddComponent<RewardCheck>();
}

}  // namespace DevScenes

#include "stage/VictoryMenu.h"

#include "core/flow/GameManager.h"
#include "core/flow/SceneLoaderMain.h"
#include "core/items/InventoryItem.h"
#include "core/settings/GlobalConstants.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/StageInfo.h"
#include "stage/StageResetter.h"

engine::NewestInstance<VictoryMenu> VictoryMenu::instance;

void VictoryMenu::Awake() {
    instance.Claim(this);
}

void VictoryMenu::AddGoldReward(int goldAmount) {
    goldReward = goldAmount;
}

void VictoryMenu::AddItemReward(int slotIndex, const ItemAmountPair::Ptr& itemAmountPair) {
    itemRewards[slotIndex] = itemAmountPair;
}

void VictoryMenu::AddGemReward(int slotIndex, int amount) {
    gemRewards[slotIndex] = amount;
}

std::string VictoryMenu::RewardsText(const std::string& separator) const {
    std::string text = "Gold " + std::to_string(goldReward);
    for (const auto& [slot, pair] : itemRewards)
        if (pair && pair->inventoryItem)
            text += separator + pair->inventoryItem->name + " x" + std::to_string(pair->amount);
    for (const auto& [slot, gems] : gemRewards) text += separator + "Gems " + std::to_string(gems);
    return text;
}

void VictoryMenu::DisplayVictory() {
    displayed = true;
    engine::Log::Info("Victory: " + RewardsText(", "));
    if (rewardsText) rewardsText->SetText(RewardsText());
    if (panel) panel->SetActive(true);
}

void VictoryMenu::Continue() {
    const StageInfo* stage = GameManager::GetSelectedStageInfo();
    StageResetter::LeaveStage(stage && stage->isTutorial ? GlobalConstants::SCENE_NAME_TITLESCREEN
                                                         : GlobalConstants::SCENE_NAME_OVERWORLD);
}

#include "economy/RewardMenu.h"

#include "engine/Log.h"

RewardMenu* RewardMenu::instance = nullptr;
std::vector<ItemAmountPair::Ptr> RewardMenu::rewardItems;

void RewardMenu::Initialize() {
    if (!instance) {
        // The scene loader takes "Reward Screen" once scene flow is in.
        engine::Log::Info("RewardMenu: \"Reward Screen\" not loaded yet");
    }
    rewardItems.clear();
}

#include "economy/RewardMenu.h"

#include "core/GameStatics.h"
#include "engine/Log.h"

engine::Ref<RewardMenu> RewardMenu::instance;

void RewardMenu::Awake() {
    instance = this;
}
std::vector<ItemAmountPair::Ptr> RewardMenu::rewardItems;

namespace {
const bool kResetRegistered = GameStatics::Register("RewardMenu", [] { RewardMenu::rewardItems.clear(); });
}  // namespace

void RewardMenu::Initialize() {
    if (!instance) {
        // The scene loader takes "Reward Screen" once scene flow is in.
        engine::Log::Info("RewardMenu: \"Reward Screen\" not loaded yet");
    }
    rewardItems.clear();
}

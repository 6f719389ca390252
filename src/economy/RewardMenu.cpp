#include "economy/RewardMenu.h"

#include <string>

#include "core/GameStatics.h"
#include "core/GlobalConstants.h"
#include "core/SceneLoaderMain.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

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
        const char* scene = GlobalConstants::SCENE_NAME_REWARD_MENU;
        if (!engine::SceneManager::IsRegistered(scene))
            engine::Log::Warning(std::string("RewardMenu: no \"") + scene + "\" scene to load");
        else if (SceneLoaderMain::instance)
            SceneLoaderMain::instance->LoadScene(scene, engine::LoadSceneMode::Additive);
        else
            engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
    }
    rewardItems.clear();
}

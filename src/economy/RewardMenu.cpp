#include "economy/RewardMenu.h"

#include <string>

#include "core/flow/SceneLoaderMain.h"
#include "core/settings/GlobalConstants.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/util/Log.h"

engine::NewestInstance<RewardMenu> RewardMenu::instance;

void RewardMenu::Awake() {
    instance.Claim(this);
}
std::vector<ItemAmountPair::Ptr> RewardMenu::rewardItems;

namespace {
const bool kResetRegistered =
    engine::StaticState::Register("RewardMenu", [] { RewardMenu::rewardItems.clear(); });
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

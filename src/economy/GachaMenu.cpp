#include "economy/GachaMenu.h"

#include "economy/RewardMenu.h"
#include "engine/core/GameObject.h"
#include "ui/screens/BlockingPanels.h"

engine::NewestInstance<GachaMenu> GachaMenu::instance;

namespace {
// The back key waits while the newest draw shows.
const bool kBlockingRegistered = BlockingPanels::Set(
    BlockingPanels::Panel::GACHA, [] { return GachaMenu::instance && GachaMenu::instance->IsShowing(); });
}  // namespace

void GachaMenu::Awake() {
    instance.Claim(this);
}

bool GachaMenu::IsShowing() const {
    return panel && panel->activeInHierarchy();
}

void GachaMenu::Show(const std::vector<ItemAmountPair::Ptr>& drawn, const std::string& bot,
                     const std::string& top, const std::string& open, const std::string& start,
                     const std::string& openEffect, bool daily) {
    loots = drawn;
    closedBot = bot;
    closedTop = top;
    openGacha = open;
    particlesStart = start;
    particlesOpen = openEffect;
    isDaily = daily;
    if (panel) panel->SetActive(true);
}

void GachaMenu::Finish() {
    if (panel) panel->SetActive(false);
    RewardMenu::Initialize();
    for (const auto& loot : loots) RewardMenu::AddItem(loot);
    RewardMenu::Show(isDaily ? RewardMenu::RewardAdditionalOption::GACHA_STREAK
                             : RewardMenu::RewardAdditionalOption::DEFAULT);
}

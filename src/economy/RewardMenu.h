#pragma once
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

// The shared screen that shows what the player received.
class RewardMenu : public engine::Component {
public:
    static engine::NewestInstance<RewardMenu> instance;

    // The last one created.
    void Awake() override;

    bool panelActive = false;  // the panel is shown

    // Items waiting to be shown.
    static std::vector<ItemAmountPair::Ptr> rewardItems;

    // Loads "Reward Screen" additively when no reward menu exists, then starts an empty list.
    static void Initialize();
};

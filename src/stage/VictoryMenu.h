#pragma once
#include <map>
#include <string>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The victory screen: what the stage paid, shown on a plain panel, and the way back out. The
// stage grants; this only records and shows.
class VictoryMenu : public engine::Component {
public:
    static engine::NewestInstance<VictoryMenu> instance;

    engine::Ref<engine::GameObject> panel;  // hidden until the victory
    engine::Ref<engine::Text> rewardsText;

    int goldReward = 0;
    std::map<int, ItemAmountPair::Ptr> itemRewards;  // by reward slot (0: the item)
    std::map<int, int> gemRewards;                   // by reward slot (1: the gems)
    bool displayed = false;
    int pickedUpCoins = 0;  // gold of the coins picked up in the stage

    void AddPickedUpCoins(int amount) { pickedUpCoins += amount; }

    void AddGoldReward(int goldAmount);
    void AddItemReward(int slotIndex, const ItemAmountPair::Ptr& itemAmountPair);
    void AddGemReward(int slotIndex, int amount);
    void DisplayVictory();
    // "Gold 150", then "<item> x2" and "Gems 5" when paid, one a line (or between `separator`s).
    std::string RewardsText(const std::string& separator = "\n") const;
    // Leaves the stage: "Title Screen" after the tutorial stage, else "Over World".
    void Continue();

    void Awake() override;
};

#pragma once
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The draw streak panel of the reward screen: one bar per streak step reached.
class StreakMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::GameObject>> streakBars;
    engine::Ref<engine::Text> streakTxt;
    bool showBars = true;

    // Bar i shown when i < streak (and showBars); the text is "STREAK_FORMAT" with the streak.
    // The rewards are not shown.
    void Show(const ItemAmountPair::Ptr& rewards, int streak);
    void Hide();
};

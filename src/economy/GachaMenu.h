#pragma once
#include <string>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

// The draw scene. While its panel is up the back key is ignored. Its reveal of the capsule and of
// each item one by one is not built yet: it shows its panel until Finish, which lists the drawn
// items on the reward screen (with the streak panel after the free daily draw).
class GachaMenu : public engine::Component {
public:
    // The last one created; absent outside the hub.
    static engine::NewestInstance<GachaMenu> instance;

    // Active while a draw is on screen.
    engine::Ref<engine::GameObject> panel;
    // The draw on screen: what came out, the capsule's sprites and effects.
    std::vector<ItemAmountPair::Ptr> loots;
    std::string closedBot, closedTop, openGacha, particlesStart, particlesOpen;
    bool isDaily = false;

    void Awake() override;

    bool IsShowing() const;
    // The items are already granted; this only shows them.
    void Show(const std::vector<ItemAmountPair::Ptr>& drawn, const std::string& bot, const std::string& top,
              const std::string& open, const std::string& start, const std::string& openEffect, bool daily);
    // Hides the panel and lists the drawn items on the reward screen.
    void Finish();

    KLONDERS_METHODS(GachaMenu, engine::Component, {"Finish", &GachaMenu::Finish})
};

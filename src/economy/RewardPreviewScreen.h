#pragma once
#include <functional>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "economy/RewardMenuItem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The quick-loot preview: what a confirm would bring, with confirm and cancel buttons. Created
// from UIManager's template on first use; its canvas is a screen overlay, so no camera to point at.
class RewardPreviewScreen : public engine::Component {
public:
    static engine::NewestInstance<RewardPreviewScreen> _instance;

    engine::Ref<RewardMenuItem> rewardPreviewItem;   // the template line inside the screen
    std::vector<engine::Ref<RewardMenuItem>> items;  // the lines made
    engine::Ref<engine::Button> confirmButton;
    engine::Event<> OnConfirmCallback;
    engine::Event<> OnCancelCallback;

    void Awake() override;
    void OnDestroy() override;

    // The screen, made from UIManager's template when none exists (none without a template).
    static RewardPreviewScreen* CreateInstance();
    static RewardPreviewScreen* GetInstance();

    // A line filled as RewardMenuItem::SetItem does.
    void AddPreviewItem(const ItemAmountPair& pair);
    // Adds both callbacks (either may be empty) and shows the screen.
    void Show(std::function<void()> onConfirm, std::function<void()> onCancel);
    // The buttons: run their own callbacks, then clear both lists, drop the lines and hide.
    void OnConfirm();
    void OnCancel();

    KLONDERS_METHODS(RewardPreviewScreen, engine::Component, {"OnConfirm", &RewardPreviewScreen::OnConfirm},
                     {"OnCancel", &RewardPreviewScreen::OnCancel})

private:
    void ResetScreen();
};

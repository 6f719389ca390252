/*
 * Shows the swap button while a swap is open to the active klonder, draws the cooldown over it and
 * passes presses to the swap manager.
 */
#include "player/team/SwapButton.h"

#include "combat/vitals/Vital.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/SwapManager.h"

void SwapButton::Swap() {
    // Passing false keeps the manager's own conditions in force, so a press during the cooldown
    // does nothing.
    if (SwapManager::instace) SwapManager::instace->Swap(false);
}

// The cooldown is not tested, so the button can stay visible while its fill runs down from 1 to 0.
bool SwapButton::CanShowButton() const {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    if (!team || team->GetSwappablePackageIndex() < 0) return false;
    Player* active = team->currentPlayer.get();
    PlayerController* controller = active ? active->GetController() : nullptr;
    return controller && controller->resbakEnabled && controller->hasControl && active->energyVital &&
           active->energyVital->current >= static_cast<float>(SwapManager::kSwapCost);
}

void SwapButton::Update() {
    if (cooldownImage && SwapManager::instace)
        cooldownImage->SetFillAmount(SwapManager::instace->GetSwapCooldownRate());
    if (buttonSwap) buttonSwap->gameObject()->SetActive(CanShowButton());
}

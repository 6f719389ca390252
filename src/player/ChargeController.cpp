/*
 * Advances the charge clock while the action charges or holds a ready charge, and sets the ready
 * flag itself; StartCharge must zero the clock before a new charge.
 */
#include "player/ChargeController.h"

#include <algorithm>

#include "combat/fighter/CharacterAction.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void ChargeController::Update() {
    CharacterAction* a = action.get();
    if (!a || (!a->isCharging && !a->isChargeReady)) {
        if (chargeBar) chargeBar->SetActive(false);
        return;
    }
    chargedDuration += engine::Time::deltaTime();
    if (chargedDuration >= requiredChargeDuration) a->isChargeReady = true;
    // Clamped because the clock runs on while a ready charge is held.
    if (chargeFillImage)
        chargeFillImage->SetFillAmount(std::clamp(chargedDuration / requiredChargeDuration, 0.0f, 1.0f));
    if (chargeBar) {
        chargeBar->SetActive(true);
        chargeBar->transform()->SetLocalScale(a->transform()->localScale());
    }
}

/*
 * Watches one fighter's stamina meter and shows its warnings. Start subscribes to the meter's
 * change event and the marker follows those events, while the refused-move warning has its own
 * call, throttled by a countdown that Update runs down.
 */
#include "player/StaminaNotifier.h"

#include "combat/bounds/AreaBounds.h"
#include "combat/feedback/OverlayController.h"
#include "combat/vitals/Vital.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "player/Player.h"
#include "player/PlayerAction.h"

namespace {

Vital* Stamina(const PlayerAction* action) {
    const Player* player = action ? action->player() : nullptr;
    return player ? player->staminaVital.get() : nullptr;
}

}  // namespace

void StaminaNotifier::Start() {
    Vital* stamina = Stamina(action.get());
    if (!stamina) return;
    stamina->OnVitalChange.Add([this](float rate) { OnStaminaChange(rate); }, this);
    // Keeps the very meter subscribed to, so OnDestroy removes the handler from that one even if
    // `action` points elsewhere by then.
    listened_ = stamina;
}

void StaminaNotifier::OnDestroy() {
    if (Vital* stamina = listened_.get()) stamina->OnVitalChange.RemoveTag(this);
}

void StaminaNotifier::Update() {
    if (_cooldown > 0.0f) _cooldown -= engine::Time::deltaTime();
}

void StaminaNotifier::OnStaminaChange(float) {
    if (!lowStaminaNotif) return;
    const Vital* stamina = Stamina(action.get());
    // With the default threshold of 30, a stamina of 29 shows the marker and 30 hides it.
    const int current = stamina ? stamina->currentInt() : 0;
    lowStaminaNotif->SetActive(current < lowStaminaThreshold);
}

void StaminaNotifier::ShowNotEnoughtStamina() {
    if (_cooldown > 0.0f) return;
    InstantiateNotif();
    ShowOverlay();
    engine::Log::Info("Not enough stamina");
    // Calls refused above never get here, so repeated attempts do not lengthen the wait.
    _cooldown = cooldown;
}

void StaminaNotifier::InstantiateNotif() {
    if (!notEnoughStaminaNotif) return;
    // Without an action the copy appears at this object's own position.
    const engine::Transform* at = action ? action->transform() : transform();
    AreaBounds* area = AreaBounds::GetActiveAreaBounds();
    engine::GameObject* copy =
        Instantiate(notEnoughStaminaNotif.get(), at->position(), engine::Quaternion::identity(),
                    area ? area->transform() : nullptr);
    if (!copy) return;
    copy->SetActive(true);
    if (notifLifetime > 0.0f) Destroy(copy, notifLifetime);
}

void StaminaNotifier::ShowOverlay() {
    if (OverlayController* overlay = OverlayController::instance.get())
        overlay->ShowOneShotBorderlay(borderlayColor, 1.0f, false);
}

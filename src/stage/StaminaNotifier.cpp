/*
 * Answers a refused move with a marker, a border flash and a log line, then counts a timer down
 * every frame so that further refusals stay quiet until it runs out.
 */
#include "stage/StaminaNotifier.h"

#include "combat/feedback/OverlayController.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "stage/AreaBounds.h"

void StaminaNotifier::ShowNotEnoughtStamina() {
    if (cooldownTimer > 0.0f) return;
    engine::Transform* at = fighter ? fighter.get() : transform();
    if (markerTemplate) {
        AreaBounds* area = AreaBounds::GetActiveAreaBounds();
        engine::GameObject* marker =
            Instantiate(markerTemplate.get(), at->position(), engine::Quaternion::identity(),
                        area ? area->transform() : nullptr);
        // Switches on the copy alone, so the template can stay inactive in the scene.
        if (marker) marker->SetActive(true);
    }
    if (OverlayController* overlay = OverlayController::instance.get())
        overlay->ShowOneShotBorderlay(color, 1.0f, true);
    engine::Log::Info("Not enough stamina");
    cooldownTimer = cooldown;
}

void StaminaNotifier::Update() {
    if (cooldownTimer > 0.0f) cooldownTimer -= engine::Time::deltaTime();
}

/*
 * Subscribes to a fighter's hit-point meter and turns each reported fill rate into the strength of
 * a red screen border.
 */
#include "combat/vitals/HealthNotifier.h"

#include "combat/feedback/OverlayController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/vitals/Vital.h"

namespace {

Vital* HpOf(const engine::Ref<CharacterAction>& action) {
    Character* fighter = action ? action->GetComponent<Character>() : nullptr;
    return fighter ? fighter->hpVital.get() : nullptr;
}

}  // namespace

void HealthNotifier::TempOnHpChange(float hpRate) {
    // The strength is the missing share: a rate of 0.25 gives 0.75, a full meter gives 0.
    if (OverlayController::instance)
        OverlayController::instance->ShowBorderlay(engine::Color(1, 0, 0, 1), 1.0f - hpRate);
}

void HealthNotifier::Start() {
    Vital* hp = HpOf(action);
    if (!hp) return;
    // Tagged with this, so that OnDestroy can remove the handler before its captured pointer
    // dangles.
    hp->OnVitalChange.Add([this](float rate) { TempOnHpChange(rate); }, this);
    // Shows the present rate at once, since the event fires only on changes.
    TempOnHpChange(hp->GetRate());
}

void HealthNotifier::OnDestroy() {
    if (Vital* hp = HpOf(action)) hp->OnVitalChange.RemoveTag(this);
}

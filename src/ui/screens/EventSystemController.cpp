/*
 * Locks UI input by switching the event systems it finds and recording the state in one flag,
 * which BackButtonListener reads.
 */
#include "ui/screens/EventSystemController.h"

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/ui/EventSystem.h"

bool EventSystemController::isEnabled = true;

namespace {

const bool kResetRegistered =
    engine::StaticState::Register("EventSystemController", [] { EventSystemController::ResetStatics(); });

void SetAll(bool on) {
    for (engine::EventSystem* system : engine::Object::FindObjectsOfType<engine::EventSystem>(true))
        system->SetEnabled(on);
}

}  // namespace

void EventSystemController::Disable() {
    SetAll(false);
    isEnabled = false;
}

void EventSystemController::Enable() {
    SetAll(true);
    isEnabled = true;
}

void EventSystemController::ResetStatics() {
    // Only the flag changes here; event systems that were switched off stay off until Enable runs.
    isEnabled = true;
}

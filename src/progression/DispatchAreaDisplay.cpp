/*
 * Draws one chapter's mission slot and passes its buttons on to the dispatch panels. The slot is
 * looked up again on each call and not kept, so a settled or replaced mission shows up at the next
 * refresh. SetDisplay derives the visible panels and the fight from the slot alone, while Update
 * polls the clock and calls it once when the mission ends. The isDone flag remembers that this end
 * was handled, and UpdateDispatchInfo clears it when a mission is running again.
 */
#include "progression/DispatchAreaDisplay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/TextFormat.h"
#include "progression/DispatchMenu.h"
#include "progression/DispatchSimulationController.h"
#include "progression/DispatchSystem.h"

DispatchInfo* DispatchAreaDisplay::dispatchInfo() const {
    return DispatchSystem::instance ? DispatchSystem::instance->GetDispatchInfo(myChapter) : nullptr;
}

void DispatchAreaDisplay::Initialize(ChapterInfo* chapterInfo) {
    myChapter = chapterInfo;
    UpdateDispatchInfo();
}

void DispatchAreaDisplay::UpdateDispatchInfo() {
    const DispatchInfo* slot = dispatchInfo();
    // Only a running mission rearms the flag. For a finished one it keeps its value, so Update
    // does not repeat the completion step after a mere refresh.
    if (slot && slot->currentDispatch && !slot->IsDone()) isDone = false;
    SetDisplay();
}

// Exactly one of four states shows: no mission, running, success or failure. Since done implies
// has, the success flag is read only when a mission exists.
void DispatchAreaDisplay::SetDisplay() {
    const DispatchInfo* slot = dispatchInfo();
    const bool has = slot && slot->currentDispatch;
    const bool done = has && slot->IsDone();
    SetActive(panelNoDispatch, !has);
    SetActive(sendButton, !has);
    SetActive(panelHasDispatch, has && !done);
    SetActive(speedUpButton, has && !done);
    SetActive(panelSuccess, done && slot->currentDispatch->success);
    SetActive(panelFailed, done && !slot->currentDispatch->success);
    if (has && !done) UpdateDispatchProgress();
    if (!has) {
        ClearSimulation();
        return;
    }
    // The fight must exist before it can be frozen, so a mission first seen when already done
    // still gets one made and is then put in its closing picture.
    SetSimulation();
    if (done) UpdateSimulation();
}

// Does nothing while a fight exists, so SetDisplay may call it on every refresh. ClearSimulation
// has to empty the reference before another fight can be made.
void DispatchAreaDisplay::SetSimulation() {
    if (mySimulation || !simulationControllerPrefab) return;
    mySimulation = simulationControllerPrefab(transform());
    if (!mySimulation) return;
    const DispatchInfo* slot = dispatchInfo();
    const CharacterSelectData* klonder =
        slot && slot->currentDispatch ? slot->currentDispatch->character : nullptr;
    if (puppetPrefab && klonder) {
        // The local copy lets the lambda hold the factory itself instead of this display. The
        // klonder is held as a plain pointer and must outlive the fight.
        auto prefab = puppetPrefab;
        mySimulation->playerCharacter = [prefab, klonder](engine::Transform* parent) {
            return prefab(parent, klonder);
        };
    }
    mySimulation->transform()->SetSiblingIndex(0);  // behind the panels
    mySimulation->StartSimulation();
}

void DispatchAreaDisplay::UpdateSimulation() {
    const DispatchInfo* slot = dispatchInfo();
    if (!mySimulation || !slot || !slot->currentDispatch) return;
    if (slot->currentDispatch->success)
        mySimulation->OnSuccess();
    else
        mySimulation->OnFail();
}

// Nulls the reference as well as destroying the object, because SetSimulation takes a set
// reference to mean that a fight is already there.
void DispatchAreaDisplay::ClearSimulation() {
    if (mySimulation) engine::Object::Destroy(mySimulation->gameObject());
    mySimulation = nullptr;
}

void DispatchAreaDisplay::Update() {
    const DispatchInfo* slot = dispatchInfo();
    // Shown again, the fight starts afresh: a done mission's picture freezes again at once.
    if (isDone && mySimulation && mySimulation->mySimulation.running()) UpdateSimulation();
    // Past this point there is a mission whose end has not been handled yet.
    if (!slot || !slot->currentDispatch || isDone) return;
    if (!slot->IsDone()) {
        UpdateDispatchProgress();
        return;
    }
    // Reached once per mission end: the panels switch to the result, the flag stops later frames
    // from coming here, and the badge is checked again.
    SetDisplay();
    isDone = true;
    if (DispatchSystem::instance) DispatchSystem::instance->CheckDispatchNotif();
}

// Drops fractions and clamps negatives to zero: 3725.9 seconds gives "01:02:05". Hours are not
// wrapped at a day, so 90000 seconds gives "25:00:00".
std::string DispatchAreaDisplay::TimerText(double secondsLeft) {
    const long long s = static_cast<long long>(std::max(0.0, secondsLeft));
    return platform::Format("{0:00}:{1:00}:{2:00}", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                            static_cast<int>(s % 60));
}

// The factor is one eighth, which fits a mission of eight hours: with dispatchHours at 8 and 7200
// seconds left, (8 - 2) * 0.125 = 0.75. A different dispatchHours needs a different factor for the
// bar to end at 1.
float DispatchAreaDisplay::Progress(double secondsLeft) {
    return static_cast<float>((DispatchSystem::dispatchHours - secondsLeft / 3600.0) * 0.125);
}

void DispatchAreaDisplay::UpdateDispatchProgress() {
    const DispatchInfo* slot = dispatchInfo();
    if (!slot || !slot->currentDispatch) return;
    const double left = (slot->currentDispatch->endDate - platform::Clock::Now()).TotalSeconds();
    // Past the end the last text and fill stay; the switch to the result panels is left to
    // SetDisplay.
    if (left < 0) return;
    if (timer) timer->SetText(TimerText(left));
    if (progressFillImage) progressFillImage->SetFillAmount(Progress(left));
}

void DispatchAreaDisplay::Send() {
    if (DispatchMenu::instance) DispatchMenu::instance->ShowDispatchMenu(this);
}

void DispatchAreaDisplay::SpeedUp() {
    if (DispatchSpeedUpMenu::instance) DispatchSpeedUpMenu::instance->Show(this);
}

void DispatchAreaDisplay::CollectRewards() {
    const DispatchInfo* slot = dispatchInfo();
    // IsDone also checks that a mission exists, so the outcome can be read below.
    if (!slot || !slot->IsDone()) return;
    if (slot->currentDispatch->success)
        CollectAll();
    else if (DispatchFailedMenu::instance)
        DispatchFailedMenu::instance->Show(this);
}

void DispatchAreaDisplay::CollectAll() {
    if (DispatchSystem::CollectAll(myChapter)) AfterSettle();
}

void DispatchAreaDisplay::CollectHalf() {
    if (DispatchSystem::CollectHalf(myChapter)) AfterSettle();
}

void DispatchAreaDisplay::Discard() {
    if (DispatchSystem::instance && DispatchSystem::instance->Discard(myChapter)) AfterSettle();
}

// The settled mission's klonder may be available again, so the picker's list is rebuilt.
// SetDisplay then finds the slot free and removes the fight.
void DispatchAreaDisplay::AfterSettle() {
    if (DispatchCharacterMenu::instance) DispatchCharacterMenu::instance->UpdateAvailableCharacters();
    SetDisplay();
}

#include "economy/CounterDisplay.h"

#include "economy/RegenCounter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/TextFormat.h"

namespace CounterDisplay {

std::string CountText(int count, bool unlimited) {
    return unlimited ? "UNLI" : platform::Format("{0}/{1}", count, RegenCounter::MAX);
}

std::string Countdown(float timerSec) {
    const int seconds = static_cast<int>(timerSec);
    return platform::Format("{0}:{1:00}", seconds / 60, seconds % 60);
}

void ShowCountdown(int count, float timerSec, engine::GameObject* panel, engine::Text* text) {
    if (count >= RegenCounter::MAX) {
        if (panel) panel->SetActive(false);
        return;
    }
    if (panel) panel->SetActive(true);
    if (timerSec > 0 && text) text->SetText(Countdown(timerSec));
}

}  // namespace CounterDisplay

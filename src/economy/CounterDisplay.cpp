/*
 * Formats and shows a regenerating counter for widgets that pass in their own count, panel, text
 * and cooldown, as these functions hold no state themselves. The time left comes from the
 * RegenCounter, while full is judged by comparing the passed count with RegenCounter::MAX.
 */
#include "economy/CounterDisplay.h"

#include "economy/RegenCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/TextFormat.h"

namespace CounterDisplay {

std::string CountText(int count, bool unlimited) {
    return unlimited ? "UNLI" : platform::Format("{0}/{1}", count, RegenCounter::MAX);
}

std::string Countdown(float timerSec) {
    // The cast drops the fraction: 65.9 becomes 65 and reads 1:05, and anything below one second
    // reads 0:00.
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

void Tick(const RegenCounter* counter, int count, engine::GameObject* panel, engine::Text* text,
          float& cooldownTimer) {
    if (counter) ShowCountdown(count, counter->timerSec(), panel, text);
    // Runs down even without a counter, and may end slightly below 0.
    if (cooldownTimer > 0) cooldownTimer -= engine::Time::deltaTime();
}

bool CheckDue(const RegenCounter* counter, int count, const char* offlineLine) {
    if (!platform::Platform::Device().IsOnline()) {
        engine::Log::Error(offlineLine);
        return false;
    }
    return counter && counter->timerSec() <= 0 && count < RegenCounter::MAX;
}

}  // namespace CounterDisplay

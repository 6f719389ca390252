#pragma once
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class RegenCounter;

// What the energy and ticket widgets show.
namespace CounterDisplay {

// "UNLI" when the counter is switched off, else "{count}/20".
std::string CountText(int count, bool unlimited);
// "m:ss" of the whole seconds left: 14:05, 0:09.
std::string Countdown(float timerSec);
// Full: the panel hidden. Refilling with the point ahead: shown with the countdown. Refilling with
// the point due: shown, the text left as it was (the counter regenerates this frame).
void ShowCountdown(int count, float timerSec, engine::GameObject* panel, engine::Text* text);

// A widget's frame: the countdown of `counter` (none: nothing shown changes), then its check
// cooldown running down.
void Tick(const RegenCounter* counter, int count, engine::GameObject* panel, engine::Text* text,
          float& cooldownTimer);
// A widget's check button: without internet it logs `offlineLine` and gives false; otherwise
// whether the counter's point is due while it is below full.
bool CheckDue(const RegenCounter* counter, int count, const char* offlineLine);

}  // namespace CounterDisplay

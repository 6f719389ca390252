/*
 * Keeps a meter's value within its limits as it is spent and refilled, and passes the new fill
 * rate to listeners.
 */
#include "combat/vitals/Vital.h"

#include <algorithm>

Vital::Vital(const Vital& other) : Component(other), current(other.current), total(other.total) {}

void Vital::Init(int newCurrent, int newTotal) {
    total = newTotal;
    current = static_cast<float>(newCurrent);
    RaiseChange();
}

void Vital::Consume(int count) {
    current = std::max(0.0f, current - static_cast<float>(count));
    // Runs before the report, so listeners hear of the change only after the zero handling is
    // done.
    if (current <= 0) OnZero();
    RaiseChange();
}

void Vital::Add(float count) {
    current = std::min(static_cast<float>(total), current + count);
    RaiseChange();
}

int Vital::currentInt() const {
    return static_cast<int>(current);
}

float Vital::GetRate() const {
    if (total <= 0) return 0.0f;
    return current / static_cast<float>(total);
}

void Vital::RaiseChange() {
    OnVitalChange.Invoke(GetRate());
}

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A bounded meter on a fighter: hit points for everyone, stamina and burst energy for klonders.
// Listeners hear the fill rate (current / total) after every change.
class Vital : public engine::Component {
public:
    using VitalChangeHandler = engine::Event<float>::Handler;

    Vital() = default;
    // A copy (a fighter instantiated from its template) starts without listeners.
    Vital(const Vital& other);

    float current = 10;
    int total = 10;
    engine::Event<float> OnVitalChange;

    // Sets both values and reports the rate; never calls OnZero.
    virtual void Init(int current, int total);
    // current = max(0, current - count); OnZero at or below 0 (again on every consume at 0).
    virtual void Consume(int count);
    // current = min(total, current + count); never calls OnZero.
    virtual void Add(float count);
    virtual void OnZero() {}

    // current truncated toward zero.
    int currentInt() const;
    // current / total; 0 for a meter without room (total <= 0), so bars never read NaN.
    float GetRate() const;

protected:
    void RaiseChange();
};

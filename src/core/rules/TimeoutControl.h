#pragma once
#include <memory>
#include <vector>

#include "core/rules/Timeout.h"
#include "engine/core/Component.h"

// The cooldown timers running on one object, added to it on demand. Timers are never removed;
// they run out (time left below 0) or are replaced by a longer one. The longer remaining
// cooldown always wins: a shorter one never cuts a running one short.
class TimeoutControl : public engine::Component {
public:
    std::vector<std::shared_ptr<Timeout>> timeouts;

    // Puts the timer in: appended when nothing matches it; when an entry matches, the new timer
    // takes its place only if it has more time left.
    void SetTimeout(std::shared_ptr<Timeout> timeout);
    // Time left of the entry `timeout` matches; 0 when none.
    float GetTimeLeft(const Timeout& timeout) const;

    // Gives the target a control when it has none, then puts the timer in. A null target or
    // timer does nothing (with a warning).
    static void AddTimeout(engine::GameObject* target, std::shared_ptr<Timeout> timeout);
    static void AddTimeout(engine::Component* target, std::shared_ptr<Timeout> timeout);
    // Time left of the target's entry that `timeout` matches; 0 when the target has no control
    // or no matching entry. Callers treat a result above 0 as a cooldown still running.
    static float GetTimeout(const engine::GameObject* target, const Timeout& timeout);
    static float GetTimeout(const engine::Component* target, const Timeout& timeout);
};

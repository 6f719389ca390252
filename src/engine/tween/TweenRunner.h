#pragma once
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// Runs the live tweens once a frame: each advances by the scaled or the unscaled frame time as it
// was set up. The engine calls the default runner in its tween phase (after LateUpdate).
// Tweens made during an update start at the next one. A tween whose linked life token has expired
// is killed (without completing) before it would move again.
class TweenRunner {
public:
    static TweenRunner& Default();

    // Takes a new tween in (Tween::To and Sequence::Create do this).
    void Add(std::shared_ptr<TweenCore> tween);

    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    // Returns how many tweens were killed.
    int KillAll(bool complete = false);
    int KillTarget(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    // Live top-level tweens (sequences count once, their nested tweens not).
    int ActiveCount() const;

private:
    void Sweep();

    std::vector<std::shared_ptr<TweenCore>> active_;
    std::vector<std::shared_ptr<TweenCore>> added_;
    bool updating_ = false;
};

}  // namespace engine

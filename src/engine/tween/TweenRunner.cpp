/*
 * Owns the live top-level tweens and advances them, keeping its lists stable while callbacks run.
 * During Update, new tweens go to `added_` and killed ones only get flagged; afterwards Sweep
 * removes the dead and the additions join `active_`. Tweens flagged as nested are skipped and then
 * dropped from the list, since a sequence owns them.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace engine {

TweenRunner& TweenRunner::Default() {
    static TweenRunner runner;
    return runner;
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (updating_ ? added_ : active_).push_back(std::move(tween));
}

void TweenRunner::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    if (updating_) return;  // a callback driving the runner again would re-enter its loop
    updating_ = true;
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore& t = *active_[i];
        // A callback earlier in this same loop may have killed this tween.
        if (t.killed || t.nested) continue;
        if (t.linked && t.link.expired()) {
            t.Kill(false);
            continue;
        }
        if (!t.playing || t.complete) continue;
        double dt = t.unscaled ? unscaledDeltaTime : scaledDeltaTime;
        t.GotoTime(t.elapsed + dt);
        if (!t.killed && t.complete && t.autoKill) t.Kill(false);
    }
    updating_ = false;
    // Killing leaves the callbacks in place until here, so one that kills its own tween during the
    // update is not destroyed while it runs.
    Sweep();
    for (auto& t : added_) active_.push_back(std::move(t));
    added_.clear();
}

void TweenRunner::Sweep() {
    auto gone = [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; };
    for (auto& t : active_)
        if (t->killed) t->ReleaseCallbacks();
    active_.erase(std::remove_if(active_.begin(), active_.end(), gone), active_.end());
}

int TweenRunner::KillAll(bool complete) {
    int killed = 0;
    for (auto* list : {&active_, &added_}) {
        // Kill can run callbacks that add tweens and grow the list; the copy keeps the iteration
        // valid and the tweens alive.
        auto snapshot = *list;
        for (auto& t : snapshot) {
            if (t->killed || t->nested) continue;
            t->Kill(complete);
            ++killed;
        }
    }
    // A running Update still indexes `active_`, so removal is left to its own sweep.
    if (!updating_) {
        Sweep();
        for (auto& t : added_)
            if (t->killed) t->ReleaseCallbacks();
        added_.clear();
    }
    return killed;
}

int TweenRunner::KillTarget(const void* target, bool complete) {
    // Null is the default target, so without this test every untargeted tween would match.
    if (!target) return 0;
    int killed = 0;
    for (auto* list : {&active_, &added_}) {
        auto snapshot = *list;
        for (auto& t : snapshot) {
            if (t->killed || t->nested || t->target != target) continue;
            t->Kill(complete);
            ++killed;
        }
    }
    if (!updating_) Sweep();
    return killed;
}

bool TweenRunner::IsTweening(const void* target) const {
    for (auto* list : {&active_, &added_})
        for (auto& t : *list)
            if (!t->killed && !t->nested && t->target == target && t->playing && !t->complete) return true;
    return false;
}

int TweenRunner::ActiveCount() const {
    int n = 0;
    for (auto* list : {&active_, &added_})
        for (auto& t : *list)
            if (!t->killed && !t->nested) ++n;
    return n;
}

}  // namespace engine

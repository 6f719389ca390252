/*
 * A typed handle that builds a timeline in a SequenceCore and otherwise behaves as a Tween.
 * Placement depends on call order: the core tracks the end of the timeline and the start of the
 * last placed tween, and the building calls position against those.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks on one timeline:
//
//     Sequence::Create()
//         .Append(Tween::To<float>(getX, setX, 2.0f, 0.5f))        // 0.0 - 0.5
//         .Join(Tween::To<Color>(getC, setC, Color::clear(), 0.5f)) // alongside it
//         .AppendInterval(0.2f)                                      // pause until 0.7
//         .AppendCallback([] { ... })                                // at 0.7
//         .Insert(0.1f, Tween::To<float>(...))                       // from 0.1
//         .SetUpdate(true).OnComplete([] { ... });
//
// Nested tweens belong to the sequence from then on: controlling them on their own does nothing.
class Sequence : public Tween {
public:
    // An empty handle; use Create for one that can hold tweens.
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    // After Append of 0.5 s and Join of 1 s, both start together and the next Append starts at 1
    // s.
    Sequence& Join(const Tween& tween);
    // Also moves the start that a following Join uses. A negative time counts as 0.
    Sequence& Insert(float time, const Tween& tween);
    // Extends the end without moving the Join start; zero or less changes nothing.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

    // This and the setters below hide the Tween ones only to return Sequence&, so that Append and
    // the like can still follow in a chain.
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime) {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill) {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    Sequence& SetLink(std::weak_ptr<const void> lifeToken) {
        Tween::SetLink(std::move(lifeToken));
        return *this;
    }
    Sequence& SetTarget(const void* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& OnStart(std::function<void()> fn) {
        Tween::OnStart(std::move(fn));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnStepComplete(std::function<void()> fn) {
        Tween::OnStepComplete(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& OnKill(std::function<void()> fn) {
        Tween::OnKill(std::move(fn));
        return *this;
    }

private:
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}
    // The cast is unchecked: core_ must hold a SequenceCore or nothing, which the private
    // constructor ensures by its parameter type.
    SequenceCore* seq() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace engine

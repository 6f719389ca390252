/*
 * Forwards each building call to the SequenceCore behind the handle and returns the handle, so
 * calls can be chained. On a handle without a core the calls do nothing. The core's refusal of a
 * tween is not passed on, so the chain simply continues without it.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    Launch(core);
    return Sequence(std::move(core));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (core_) seq()->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_) seq()->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (core_) seq()->Insert(time, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) seq()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core_) seq()->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (core_) seq()->InsertCallback(time, std::move(fn));
    return *this;
}

}  // namespace engine

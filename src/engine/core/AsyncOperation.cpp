/*
 * Calls a completion callback at once when already done, otherwise queues it.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    if (done_)
        fn(*this);
    else
        completed.Add(std::move(fn));
}

}  // namespace engine

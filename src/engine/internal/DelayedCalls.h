#pragma once
// Engine-internal: the pending Invoke / InvokeRepeating calls.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/MethodArg.h"
#include "engine/core/MethodTable.h"

namespace engine {

class Component;

class DelayedCalls {
public:
    static DelayedCalls& Get();

    void Schedule(Component* owner, const MethodEntry* entry, double delay, double period, MethodArg arg);
    void Cancel(const Component* owner, std::string_view name);  // every name when empty
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, std::string_view name) const;  // any name when empty
    // The frame's DelayedCalls phase.
    void RunPass();
    std::size_t count() const { return calls_.size(); }
    void ResetForTests();

private:
    struct Call {
        Component* owner;
        const MethodEntry* entry;
        double at;
        double period;  // > 0: repeating
        std::uint64_t seq;
        std::uint64_t pass;  // the pass count when scheduled: never fires in that pass
        MethodArg arg;
        bool cancelled;
    };
    void Compact();

    std::vector<Call> calls_;
    std::vector<std::size_t> due_;
    std::uint64_t seq_ = 0;
    std::uint64_t pass_ = 0;
    bool running_ = false;
};

}  // namespace engine

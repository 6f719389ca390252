#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;
class AsyncOperation;

namespace detail {

enum class WaitKind : std::uint8_t { None, Frame, Seconds, Realtime, EndOfFrame, Until, While, Routine };

// One started routine. The scheduler owns it; RoutineHandle shares it so that the handle can be
// queried after the routine ends.
struct RoutineState {
    std::coroutine_handle<> root;  // the started routine's frame (owned)
    std::coroutine_handle<> leaf;  // the innermost frame, resumed when the wait ends
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    bool running = false;  // inside resume() right now
    bool finished = false;
    bool stopRequested = false;
    std::uint32_t waiters = 0;  // routines awaiting this one
    std::uint64_t waitFrame = 0;
    std::uint64_t waitPass = 0;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> awaited;
};

}  // namespace detail

// The return type of a routine (a C++20 coroutine run by the engine on a component):
//
//   engine::Routine Blink() {
//       for (int i = 0; i < 3; ++i) {
//           renderer->SetEnabled(!renderer->enabled());
//           co_await engine::WaitForSeconds(0.1f);
//       }
//   }
//   ... StartRoutine(Blink());
//
// A routine does nothing until started (Component::StartRoutine) or awaited by another routine.
// `co_await Child()` runs the child as part of the awaiting routine: it starts at once, and the
// parent goes on as soon as it ends. `co_await StartRoutine(Child())` runs it on its own and waits
// for it to end (or be stopped).
//
// Write routines as member functions (or free functions taking what they need by value): a
// capturing lambda used as a routine dies before its frame does.
//
// Waits resume in the frame pass after Update (NextFrame, WaitForSeconds, WaitForSecondsRealtime,
// WaitUntil, WaitWhile) or at the end of the frame (WaitForEndOfFrame); none resumes in the pass
// in which it began, so every wait lasts at least until the next pass of its kind.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    // Hands the frame over (the scheduler takes it).
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a Routine runs it nested in the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// A started routine. Valid after the routine ends (then finished() is true). Awaitable from
// another routine: waits until this one ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}

    bool valid() const { return static_cast<bool>(state_); }
    explicit operator bool() const { return valid(); }
    bool running() const { return state_ && !state_->finished; }
    bool finished() const { return !state_ || state_->finished; }
    // The component that runs it; null once it has ended (and for engine-owned routines).
    Component* owner() const { return state_ ? state_->owner : nullptr; }
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

    bool await_ready() const noexcept { return finished(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::RoutineState> state_;
};

// --- Waits (co_await them inside a Routine) ------------------------------------------------

// Scaled seconds (Time::time); never ends while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Unscaled seconds (Time::unscaledTime).
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// One frame: resumes in the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// The end of this frame (after drawing), or of the next one when already there.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Checked once per frame in the routine pass, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// `co_await op` on a scene operation waits until it is done.
WaitUntil operator co_await(const std::shared_ptr<AsyncOperation>& op);

}  // namespace engine

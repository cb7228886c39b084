#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for.
struct WaitState {
    enum class Kind : std::uint8_t { None, Seconds, RealSeconds, NextFrame, Until };
    Kind kind = Kind::None;
    double due = 0.0;               // Seconds: scaled time; RealSeconds: real time
    long long frame = 0;            // NextFrame: the frame it was asked in
    bool (*test)(void*) = nullptr;  // Until: predicate stored in the awaiting frame
    void* context = nullptr;
};

// Return type of a waiting routine: `Routine Blink() { co_await Wait::Seconds(1); ... }`.
// Start it with Behaviour::StartRoutine; it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = state; }
    void await_resume() const noexcept {}
};

template <class Pred>
struct UntilAwaiter {
    Pred pred;
    static bool Test(void* self) { return static_cast<UntilAwaiter*>(self)->pred(); }
    bool await_ready() { return pred(); }
    void await_suspend(Routine::Handle h) noexcept {
        WaitState s;
        s.kind = WaitState::Kind::Until;
        s.test = &Test;
        s.context = this;
        h.promise().wait = s;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// The waits a routine can `co_await`.
struct Wait {
    // Seconds of scaled game time (stalls while timeScale is 0).
    static detail::WaitAwaiter Seconds(float seconds);
    // Seconds of real time, whatever the time scale.
    static detail::WaitAwaiter RealSeconds(float seconds);
    // Resumes in the next frame.
    static detail::WaitAwaiter NextFrame();
    // Resumes in the first frame in which `pred()` is true (checked once a frame).
    template <class Pred>
    static detail::UntilAwaiter<Pred> Until(Pred pred) {
        return {std::move(pred)};
    }
    template <class Pred>
    static auto While(Pred pred) {
        return Until([p = std::move(pred)]() mutable { return !p(); });
    }
};

}  // namespace engine

#pragma once
// Routines: C++20 coroutines owned by a component. A routine is a function
// returning `Routine` that uses co_await on one of the waits below, on an
// async operation, or on another Routine (which runs nested and is awaited).
// A started routine runs synchronously up to its first wait.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace wbn::platform {

class Component;
class AsyncOperation;
class Routine;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Async };

// Shared by every coroutine of one started chain.
struct RoutineState {
    std::coroutine_handle<> current;  // the innermost suspended coroutine
    Component* owner = nullptr;
    std::string name;
    WaitKind wait = WaitKind::None;
    long long setFrame = 0;       // frame in which the wait began
    double until = 0;             // for the timed waits
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    bool running = false;   // being resumed right now
    bool done = false;      // finished, failed or stopped
    bool stopped = false;
    bool failed = false;
    std::unique_ptr<Routine> root;  // owns the outermost coroutine frame
};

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
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

// A handle to a started routine; reads as not running once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done;
    }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct AsyncAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after Update.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// Resumes at the end of this frame, after drawing.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Game time; stands still at time scale 0. Zero still resumes in a later frame.
inline detail::WaitAwaiter Seconds(double s) { return {WaitKind::Seconds, s, {}}; }
// Unscaled time.
inline detail::WaitAwaiter RealSeconds(double s) { return {WaitKind::RealSeconds, s, {}}; }
// Resumes in the first later frame in which the predicate holds.
inline detail::WaitAwaiter Until(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

detail::AsyncAwaiter operator co_await(std::shared_ptr<AsyncOperation> op);

}  // namespace wbn::platform

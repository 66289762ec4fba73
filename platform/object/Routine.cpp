/*
 * Suspends and ends routines. A wait stores the suspended coroutine and what it waits for in the
 * RoutineState shared by its chain, where the code that resumes it can read them. When a coroutine
 * ends, control passes straight to the routine awaiting it, or the chain is marked done.
 */
#include "platform/object/Routine.h"

#include <exception>

#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"

namespace wbn::platform {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested routine hands over to its parent here. After a failure or a stop the parent is not
    // resumed: done is set for the whole chain, whose frames stay suspended until they are
    // destroyed.
    if (p.continuation && p.state && !p.state->failed && !p.state->stopped) return p.continuation;
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner;
    if (state && state->owner && state->owner->gameObject()) owner = " on " + state->owner->gameObject()->name;
    Log::Exception("Exception in routine" + (state && !state->name.empty() ? " " + state->name : std::string()) +
                   owner + ": " + what);
    if (state) state->failed = true;
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    // The innermost coroutine is the one to resume, not the root, so each wait overwrites this.
    s->current = h;
    s->wait = kind;
    s->setFrame = Time::frameCount;
    if (kind == WaitKind::Seconds) s->until = Time::time + amount;
    if (kind == WaitKind::RealSeconds) s->until = Time::unscaledTime + amount;
    s->predicate = std::move(predicate);
}

bool AsyncAwaiter::await_ready() const noexcept { return !op || op->isDone(); }

void AsyncAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->current = h;
    s->wait = WaitKind::Async;
    s->setFrame = Time::frameCount;
    s->operation = op;
}

}  // namespace detail

detail::AsyncAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) { return detail::AsyncAwaiter{std::move(op)}; }

}  // namespace wbn::platform

/*
 * Links coroutines to the RoutineState that tracks them. Awaiting a child makes it the leaf and
 * starts it; when it finishes, its parent becomes the leaf again and continues. The wait types
 * only record on that state what is awaited.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The leaf must move back before the parent runs on, or a later resume would hit the
        // finished child.
        if (p.runner) p.runner->leaf = p.continuation;
        return p.continuation;
    }
    // No continuation means the outermost routine has ended.
    if (p.runner) p.runner->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type; both handlers then swallow it.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
    if (runner) runner->done = true;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    promise_type& cp = child.promise();
    // Passed down so that waits inside the child reach the same state.
    cp.runner = parent.promise().runner;
    cp.continuation = parent;
    if (cp.runner) cp.runner->leaf = child;
    return child;
}

namespace {
void Begin(Routine::Handle h, WaitKind kind) {
    RoutineState* r = h.promise().runner;
    // Without a runner the coroutine still suspends, but nothing records the wait.
    if (!r) return;
    r->wait = kind;
    r->waitFrame = Time::frameCount();
}
}  // namespace

void WaitFrame::await_suspend(Routine::Handle h) noexcept { Begin(h, WaitKind::Frame); }

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    Begin(h, WaitKind::Seconds);
    if (RoutineState* r = h.promise().runner) r->secondsLeft = seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    Begin(h, WaitKind::Until);
    if (RoutineState* r = h.promise().runner) r->until = condition;
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) noexcept { Begin(h, WaitKind::EndOfFrame); }

}  // namespace engine

#pragma once
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct RoutineState;

// Names a started routine (for StopCoroutine).
struct RoutineId {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
};

// A routine: a C++20 coroutine that a component starts with StartCoroutine.
// It runs at once up to its first wait, then the frame loop resumes it:
//   co_await WaitFrame{};          next frame, after every Update
//   co_await WaitSeconds{1.5f};    once that much frame time has passed
//   co_await WaitUntil{[&]{ return done; }};  checked once per frame
//   co_await WaitEndOfFrame{};     at the end of this frame (after drawing)
//   co_await OtherRoutine();       runs another routine to its end
// A routine ends when it returns, when it is stopped, or when its
// component or object is destroyed or deactivated.
class Routine {
public:
    struct promise_type {
        RoutineState* runner = nullptr;
        std::coroutine_handle<promise_type> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return bool(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // co_await on a routine runs it inside the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

private:
    Handle h_;
};

// What a routine is waiting for.
enum class WaitKind { None, Frame, Seconds, Until, EndOfFrame };

struct RoutineState {
    unsigned long long id = 0;
    Routine::Handle top;   // the started routine (owned)
    Routine::Handle leaf;  // the innermost routine that runs now
    WaitKind wait = WaitKind::None;
    float secondsLeft = 0;
    std::function<bool()> until;
    bool done = false;
    int waitFrame = 0;  // frame in which the wait began
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine

#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using CoroutineId = uint64_t;

// What a suspended coroutine is waiting for.
struct CoroutineWait {
    enum class Kind { None, NextFrame, FixedStep, ScaledSeconds, RealSeconds, Condition, Child };
    Kind kind = Kind::None;
    uint64_t mark = 0;  // frame or fixed-step count at suspension
    double until = 0;   // target time for the two kinds of seconds
    std::function<bool()> condition;
};

// The return type of a timed sequence: `Coroutine Fire() { co_await WaitForSeconds(0.5f); ... }`.
// Start it with Component::StartCoroutine; a coroutine may also `co_await` another Coroutine.
class Coroutine {
  public:
    struct promise_type {
        CoroutineWait wait;
        std::coroutine_handle<promise_type> child;
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a nested coroutine runs it to its end before the caller goes on.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle caller) noexcept {
        caller.promise().wait = CoroutineWait{CoroutineWait::Kind::Child, 0, 0, {}};
        caller.promise().child = Release();
    }
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

namespace coroutine_detail {
// Awaiter base: the wait is recorded on the suspending coroutine's promise and checked by the frame loop.
struct WaitAwaiter {
    CoroutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace coroutine_detail

// Resumes after `seconds` of scaled engine time (never while the time scale is 0).
coroutine_detail::WaitAwaiter WaitForSeconds(float seconds);
// Resumes after `seconds` of unscaled time.
coroutine_detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the next frame.
coroutine_detail::WaitAwaiter NextFrame();
// Resumes after the next fixed step's physics.
coroutine_detail::WaitAwaiter WaitForFixedUpdate();
// Resumes once the condition holds (checked once per frame).
coroutine_detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
coroutine_detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace engine

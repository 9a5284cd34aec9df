#pragma once
#include <coroutine>
#include <cstdint>
#include <utility>

namespace platform {

// A timed sequence: a coroutine that a component starts with startSequence and that resumes
// once per frame after the updates. `co_await wait(s)` waits s seconds of scaled time (at least
// one frame); `co_await nextFrame()` waits exactly one frame.
class Sequence {
public:
    struct promise_type {
        double resumeAt = 0.0;      // engine time (scaled) at which the wait is over
        std::int64_t resumeFrame = 0; // the first frame in which it may resume
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(float seconds) { return WaitAwaiter{seconds}; }
inline WaitAwaiter nextFrame() { return WaitAwaiter{0.0}; }

} // namespace platform

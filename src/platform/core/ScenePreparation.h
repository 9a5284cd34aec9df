#pragma once
#include <any>
#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

// The reading work of a scene load, written as a coroutine: `co_yield fraction` after each piece
// of work (0..1 of the whole) and `co_return data` at the end. Splitting the work at the yields
// lets one definition serve both loaders: the loader thread runs it straight through, and a host
// without threads (the browser) runs a few pieces every frame so the loading bar keeps moving.
class ScenePreparation {
public:
    struct promise_type {
        float fraction = 0.0f;
        std::any result;
        std::exception_ptr error;
        ScenePreparation get_return_object() {
            return ScenePreparation(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(float done) noexcept {
            fraction = done;
            return {};
        }
        void return_value(std::any data) { result = std::move(data); }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    ScenePreparation() = default;
    explicit ScenePreparation(Handle h) : handle_(h) {}
    ScenePreparation(ScenePreparation&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ScenePreparation& operator=(ScenePreparation&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ScenePreparation(const ScenePreparation&) = delete;
    ScenePreparation& operator=(const ScenePreparation&) = delete;
    ~ScenePreparation() { reset(); }

    // Runs the next piece of work; false once there is none left (or there never was any).
    bool step() {
        if (done()) return false;
        handle_.resume();
        return !handle_.done();
    }
    bool done() const { return !handle_ || handle_.done(); }
    // The fraction the last piece reported; 1 once done.
    float fraction() const { return done() ? 1.0f : handle_.promise().fraction; }
    // The data the work returned, once done; rethrows what the work threw.
    std::any takeResult() {
        if (!handle_) return {};
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return std::move(handle_.promise().result);
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

} // namespace platform

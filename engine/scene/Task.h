#pragma once
// Per-frame tasks: C++20 coroutines owned by a component. A task runs at once up to its first
// wait when started, then is resumed in the task phase of each frame while its wait is over.
//
//   Task blink() {
//       while (true) { light.toggle(); co_await waitSeconds(0.5f); }
//   }
//   startTask(blink());
#include <coroutine>
#include <functional>
#include <utility>

namespace zv {

class Task {
public:
    enum class WaitKind { None, NextFrame, Seconds, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;          // game time (scaled) for WaitKind::Seconds
        std::function<bool()> until;    // for WaitKind::Until
        const double* clock = nullptr;  // the runner's game time, set before the first resume

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the coroutine (the task runner takes it).
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

/// Waits until the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait = Task::WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() { return {}; }

/// Waits the given seconds of game time (it follows the time scale).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Task::WaitKind::Seconds;
        p.resumeAt = (p.clock ? *p.clock : 0.0) + static_cast<double>(seconds);
    }
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float s) { return {s}; }

/// Waits until the condition holds; tested once per frame in the task phase.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Task::Handle h) {
        h.promise().wait = Task::WaitKind::Until;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};
inline WaitUntil waitUntil(std::function<bool()> c) { return {std::move(c)}; }

}  // namespace zv

#pragma once
// Holds the frame rate to a target when the driver cannot sync to the display (swap interval
// refused, as under Xvfb): sleeps until the next frame is due.
#include <chrono>

namespace zv {

class FrameLimiter {
public:
    /// `fps` <= 0 turns the limiter off.
    void setTarget(double fps);
    double target() const { return fps_; }
    /// Called once per frame, right after the swap; returns the seconds slept.
    double wait();

private:
    using Clock = std::chrono::steady_clock;
    double fps_ = 0.0;
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace zv

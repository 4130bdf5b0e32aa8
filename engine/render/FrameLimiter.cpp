#include "engine/render/FrameLimiter.h"

#include <thread>

namespace zv {

void FrameLimiter::setTarget(double fps) {
    fps_ = fps;
    started_ = false;
}

double FrameLimiter::wait() {
    if (fps_ <= 0.0) return 0.0;
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
    auto now = Clock::now();
    if (!started_ || now - next_ > period * 4) {
        // First frame, or far behind (a load hitch): start the schedule again from now.
        started_ = true;
        next_ = now + period;
        return 0.0;
    }
    double slept = 0.0;
    if (next_ > now) {
        // Sleep most of the way, then yield-spin the last millisecond for an even pace.
        auto coarse = next_ - std::chrono::milliseconds(1);
        if (coarse > now) std::this_thread::sleep_until(coarse);
        while (Clock::now() < next_) std::this_thread::yield();
        slept = std::chrono::duration<double>(Clock::now() - now).count();
    }
    next_ += period;
    return slept;
}

}  // namespace zv

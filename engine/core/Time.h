#pragma once
// Frame time as game code sees it. All values in seconds.
#include <cstdint>

namespace zv {

class Time {
public:
    /// Seconds of game time this frame (scaled and clamped); the fixed step inside physics hooks.
    float delta() const { return inPhysicsStep_ ? fixedDelta_ : delta_; }
    /// Seconds of real time this frame, clamped, not scaled.
    float unscaledDelta() const { return unscaledDelta_; }
    /// Length of one physics step in game time (1/60 s).
    float fixedDelta() const { return fixedDelta_; }
    /// Global time scale: 1 normal, 0.2 slow motion. Delays, tasks and physics follow it.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    /// Game time since start (scaled), at the start of this frame.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    /// Largest real frame delta taken before scaling; longer frames are cut (no spiral of death).
    float maxDelta() const { return maxDelta_; }
    void setMaxDelta(float s) { maxDelta_ = s; }
    uint64_t frameCount() const { return frame_; }
    /// How far rendering is between the last two physics steps (0..1).
    float interpolation() const { return interpolation_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    /// Advances one frame by a real delta; returns the game-time delta.
    float advance(double realDelta) {
        double d = realDelta < 0.0 ? 0.0 : realDelta;
        if (d > maxDelta_) d = maxDelta_;
        unscaledDelta_ = static_cast<float>(d);
        delta_ = static_cast<float>(d * timeScale_);
        time_ += static_cast<double>(delta_);
        unscaledTime_ += d;
        ++frame_;
        return delta_;
    }
    /// The game time the tasks and scheduled calls compare with.
    const double& clock() const { return time_; }

    void setInterpolation(float a) { interpolation_ = a; }
    void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }

private:
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float fixedDelta_ = 1.0f / 60.0f;
    float timeScale_ = 1.0f;
    float maxDelta_ = 0.1f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    uint64_t frame_ = 0;
    float interpolation_ = 0.0f;
    bool inPhysicsStep_ = false;
};

}  // namespace zv

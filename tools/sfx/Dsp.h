#pragma once
// Small signal-building blocks for the sound generator: a seeded noise source, two-pole filters,
// band-limited oscillators and helpers for loops that must join without a seam.
#include <cmath>
#include <cstdint>
#include <vector>

namespace zv::sfx {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
inline double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

/// Repeatable white noise, -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    /// Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * (next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

/// A two-pole filter (the usual biquad forms), cutoff in Hz.
class Biquad {
public:
    static Biquad lowpass(double hz, double q = 0.707);
    static Biquad highpass(double hz, double q = 0.707);
    static Biquad bandpass(double hz, double q);
    float process(float x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }
    /// This filter's coefficients with `other`'s memory: sweeping a cutoff without a click.
    Biquad withStateOf(const Biquad& other) const {
        Biquad b = *this;
        b.x1_ = other.x1_;
        b.x2_ = other.x2_;
        b.y1_ = other.y1_;
        b.y2_ = other.y2_;
        return b;
    }
    /// Filters a loop in place as if it had always been playing: a first pass warms the filter up
    /// on the loop's end, so its state at the seam is the state it will have when the loop wraps.
    void processLoop(std::vector<float>& loop);

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// Sum of harmonics 1..n of a fundamental at `phase` (cycles), each weighted by `weight(k)`, leaving
/// out any above `maxHz` so that nothing folds back (or, pitched up, goes past the audible band).
template <class Weight>
float harmonics(double phase, double hz, double maxHz, Weight weight) {
    float sum = 0.0f;
    for (int k = 1; k * hz < maxHz; ++k) sum += weight(k) * static_cast<float>(std::sin(kTwoPi * k * phase));
    return sum;
}
/// Band-limited sawtooth and square waves (-1..1) at `phase` cycles, `dt` = Hz / sample rate: the
/// jumps are smoothed over a sample so that high notes do not alias.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
inline float saw(double phase, double dt) {
    double t = phase - std::floor(phase);
    return static_cast<float>(2.0 * t - 1.0 - polyBlep(t, dt));
}
inline float square(double phase, double dt) {
    double t = phase - std::floor(phase);
    double u = t + 0.5 - std::floor(t + 0.5);
    return static_cast<float>((t < 0.5 ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(u, dt));
}
inline float triangle(double phase) {
    double p = phase - std::floor(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

/// Scales so that the largest sample is at `peakDb` dBFS.
void normalise(std::vector<float>& samples, float peakDb);
/// Fades the first and last `seconds` in and out (one-shots: no click at either end).
void fadeEnds(std::vector<float>& samples, int channels, double fadeIn, double fadeOut);

}  // namespace zv::sfx

/*
 * Measures interleaved float samples without changing them. The measuring functions work in whole
 * frames, find a value at frame * channels + channel and return a small result struct. A channel
 * count of zero or less returns that struct's defaults before anything is divided by it.
 */
#include "engine/audio/SignalStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv {

namespace {
float toDb(float v) { return v > 0.0f ? 20.0f * std::log10(v) : -std::numeric_limits<float>::infinity(); }
}  // namespace

float SignalStats::Level::peakDb() const { return toDb(peak); }
float SignalStats::Level::rmsDb() const { return toDb(rms); }

// The window is cut to the sound: of 100 frames, first 90 and count 20 measure frames 90 to 99. An
// empty window, or a channel number the data lacks, leaves n at 0 and both results at 0.
SignalStats::Level SignalStats::level(const std::vector<float>& samples, int channels, int channel, int64_t first,
                                      int64_t count) {
    Level out;
    if (channels <= 0) return out;
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    first = std::clamp<int64_t>(first, 0, frames);
    int64_t end = count < 0 ? frames : std::min(frames, first + count);
    double sum = 0.0;
    int64_t n = 0;
    for (int64_t f = first; f < end; ++f)
        for (int c = 0; c < channels; ++c) {
            if (channel >= 0 && c != channel) continue;
            float v = samples[static_cast<size_t>(f * channels + c)];
            out.peak = std::max(out.peak, std::fabs(v));
            sum += static_cast<double>(v) * v;
            ++n;
        }
    out.rms = n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
    return out;
}

SignalStats::Span SignalStats::audible(const std::vector<float>& samples, int channels, float threshold) {
    Span s;
    if (channels <= 0) return s;
    const int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            if (std::fabs(samples[static_cast<size_t>(f * channels + c)]) > threshold) {
                if (s.first < 0) s.first = f;
                s.last = f;
            }
    return s;
}

SignalStats::Seam SignalStats::loopSeam(const std::vector<float>& samples, int channels) {
    Seam s;
    if (channels <= 0) return s;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    // With two frames there is at least one inner step, which max_element and the percentile index
    // below rely on.
    if (frames < 2) return s;
    std::vector<float> steps;
    steps.reserve(samples.size());
    for (int c = 0; c < channels; ++c) {
        for (size_t f = 1; f < frames; ++f)
            steps.push_back(std::fabs(samples[f * channels + c] - samples[(f - 1) * channels + c]));
        s.seamStep = std::max(s.seamStep, std::fabs(samples[static_cast<size_t>(c)] - samples[(frames - 1) * channels + c]));
    }
    s.maxStep = *std::max_element(steps.begin(), steps.end());
    // 1000 steps give index 999 * 0.999 = 998, the second largest, so one lone jump does not raise
    // the typical step.
    auto nth = steps.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(steps.size() - 1) * 0.999);
    std::nth_element(steps.begin(), nth, steps.end());
    s.typicalStep = *nth;
    return s;
}

}  // namespace zv

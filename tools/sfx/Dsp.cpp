/*
 * Derives filter coefficients and treats whole sample buffers in place. The three factories share
 * the same angle and bandwidth terms and pass six raw coefficients to the private constructor,
 * which divides them by the fourth.
 */
#include "Dsp.h"

#include <algorithm>

namespace zv::sfx {

Biquad Biquad::lowpass(double hz, double q) {
    double w = kTwoPi * hz / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
    return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}
Biquad Biquad::highpass(double hz, double q) {
    double w = kTwoPi * hz / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}
Biquad Biquad::bandpass(double hz, double q) {
    double w = kTwoPi * hz / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
    return Biquad(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

void Biquad::processLoop(std::vector<float>& loop) {
    for (float x : loop) process(x);        // warm up on one whole turn of the loop
    for (float& x : loop) x = process(x);   // the state now matches a wrap-around
}

void normalise(std::vector<float>& samples, float peakDb) {
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    // A silent or empty buffer has no peak to scale from, and the division below would be by zero.
    if (peak <= 0.0f) return;
    float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& v : samples) v *= gain;
}

void fadeEnds(std::vector<float>& samples, int channels, double fadeIn, double fadeOut) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const auto in = static_cast<size_t>(fadeIn * kRate), out = static_cast<size_t>(fadeOut * kRate);
    for (size_t f = 0; f < frames; ++f) {
        double g = 1.0;
        if (f < in) g = static_cast<double>(f) / static_cast<double>(in);
        // With out = 4 the last four frames get 0.75, 0.5, 0.25 and 0, so the sound ends on exact
        // silence. Taking the smaller gain lets both fades overlap in a short sound.
        if (f + out >= frames && out > 0) g = std::min(g, static_cast<double>(frames - 1 - f) / static_cast<double>(out));
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= static_cast<float>(g);
    }
}

}  // namespace zv::sfx

#pragma once
// Measurements of interleaved sample data: peak and RMS loudness (linear and dBFS), where the sound
// starts and ends, and whether a loop joins without a click. The sound generator checks its output
// with these and the tests measure what the mixer renders.
#include <cstdint>
#include <vector>

namespace zv {

class SignalStats {
public:
    struct Level {
        float peak = 0.0f;  ///< largest absolute sample, 0..1 (1 = full scale)
        float rms = 0.0f;   ///< root mean square, 0..1
        float peakDb() const;  ///< dBFS; -inf for silence
        float rmsDb() const;
    };
    /// Loudness of one channel (or all when `channel` < 0) over frames [first, first + count).
    static Level level(const std::vector<float>& samples, int channels, int channel = -1, int64_t first = 0,
                       int64_t count = -1);
    /// First and last frame louder than `threshold` on any channel; {-1, -1} when all is quieter.
    struct Span {
        int64_t first = -1, last = -1;
        int64_t frames() const { return first < 0 ? 0 : last - first + 1; }
    };
    static Span audible(const std::vector<float>& samples, int channels, float threshold = 1e-4f);

    /// How a loop joins: the step from the last frame to the first, against the steps inside.
    struct Seam {
        float seamStep = 0.0f;     ///< largest |first - last| over the channels
        float typicalStep = 0.0f;  ///< 99.9th percentile of the steps between neighbouring samples
        float maxStep = 0.0f;      ///< largest step inside
        /// No click: the join is no bigger a step than nearly every step inside the sound.
        bool clean() const { return seamStep <= typicalStep + 1e-6f; }
    };
    static Seam loopSeam(const std::vector<float>& samples, int channels);
};

}  // namespace zv

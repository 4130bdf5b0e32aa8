/*
 * Judges one sound against fixed limits and returns the verdict with a finished table row. Each
 * failed test appends its words to one string, and the sound passes if that string is still empty
 * at the end.
 */
#include "SoundCheck.h"

#include <cmath>
#include <fmt/format.h>

#include "Dsp.h"
#include "engine/audio/SignalStats.h"

namespace zv::sfx {

std::string SoundCheck::heading() {
    return fmt::format("{:<18} {:>7} {:>3} {:>9} {:>9} {:>10} {:>10}  {}", "sound", "seconds", "ch", "peak dBFS",
                       "RMS dBFS", "seam step", "p99.9 step", "verdict");
}

SoundCheck::Result SoundCheck::measure(const Sound& s) {
    Result r;
    auto level = SignalStats::level(s.samples, s.channels);
    double seconds = static_cast<double>(s.samples.size()) / s.channels / kRate;
    std::string problems;
    if (level.peak >= 0.999f) problems += " clipping";
    if (level.peakDb() < -12.0f) problems += " too quiet";
    std::string seamText = "-", typicalText = "-";
    // One-shots have no seam to measure, so both step columns keep their dash.
    if (s.loop) {
        auto seam = SignalStats::loopSeam(s.samples, s.channels);
        seamText = fmt::format("{:.4f}", seam.seamStep);
        typicalText = fmt::format("{:.4f}", seam.typicalStep);
        if (!seam.clean()) problems += " click at the loop seam";
    } else {
        // Needs at least one sample. The limit of 0.01 is 40 dB below full scale.
        float first = std::fabs(s.samples.front()), last = std::fabs(s.samples.back());
        if (first > 0.01f || last > 0.01f) problems += " does not start and end at rest";
    }
    r.ok = problems.empty();
    // The column widths match those in heading, so change both together.
    r.line = fmt::format("{:<18} {:>7.2f} {:>3} {:>9.1f} {:>9.1f} {:>10} {:>10}  {}", s.name, seconds, s.channels,
                         level.peakDb(), level.rmsDb(), seamText, typicalText, r.ok ? "ok" : "FAIL:" + problems);
    return r;
}

}  // namespace zv::sfx

/*
 * Computes torque as a share of maxTorque, in one piece on each side of the peak, and checks that
 * the figures make sense.
 */
#include "packages/drive/EngineTorqueCurve.h"

#include <algorithm>

namespace zv {

float EngineTorqueCurve::torqueAt(float rpm) const {
    if (rpm > limitRpm) return 0.0f;
    float share;
    if (rpm <= idleRpm) {
        share = idleShare;
    } else if (rpm <= peakRpm) {
        // With the default figures, 2550 rpm gives t = 0.5, share 0.9 and 261 N m.
        float t = (rpm - idleRpm) / std::max(1.0f, peakRpm - idleRpm);
        // A rounded rise: most of the torque arrives early, as in a turbocharged engine.
        share = idleShare + (1.0f - idleShare) * (1.0f - (1.0f - t) * (1.0f - t));
    } else {
        float t = (rpm - peakRpm) / std::max(1.0f, limitRpm - peakRpm);
        share = 1.0f + (limitShare - 1.0f) * t * t;
    }
    return maxTorque * share;
}

bool EngineTorqueCurve::valid(std::string& error) const {
    if (!(maxTorque > 0.0f)) {
        error = "the engine's maxTorque must be above 0 N m";
        return false;
    }
    // Strictly rising speeds give each piece a real width; NaN fails the comparisons too.
    if (!(idleRpm > 0.0f && idleRpm < peakRpm && peakRpm < limitRpm)) {
        error = "the engine's speeds must rise: 0 < idleRpm < peakRpm < limitRpm";
        return false;
    }
    return true;
}

}  // namespace zv

/*
 * Computes tyre grip from slip with two straight segments and a flat tail.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace zv {

// With the forward defaults, slip 0.075 gives 0.85 + 0.15 * 0.5 = 0.925, and 0.325, halfway down
// the far side, also gives 0.925.
float WheelFrictionCurve::evaluate(float slip) const {
    const float x = std::abs(slip);
    // The floor keeps x / peak from dividing by zero.
    const float peak = std::max(extremumSlip, 1e-6f);
    const float tail = std::max(asymptoteSlip, peak + 1e-6f);
    float value;
    if (x <= peak)
        value = asymptoteValue + (extremumValue - asymptoteValue) * (x / peak);
    else if (x < tail)
        value = extremumValue + (asymptoteValue - extremumValue) * ((x - peak) / (tail - peak));
    else
        value = asymptoteValue;
    return std::max(0.0f, value * stiffness);
}

float WheelFrictionCurve::evaluateShare(float s) const { return evaluate(s * std::max(extremumSlip, 1e-6f)); }

}  // namespace zv

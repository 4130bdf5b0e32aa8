#pragma once
// Tyre grip against slip for one direction of a wheel. The curve gives a friction coefficient
// (times the wheel's load = the largest force the tyre can pass on):
//   - at zero slip it starts at asymptoteValue: a tyre that is not sliding still grips (static
//     grip), which is what keeps a parked car from creeping;
//   - it rises linearly to extremumValue at extremumSlip (the peak);
//   - it falls linearly to asymptoteValue at asymptoteSlip and stays there (sliding grip).
// Everything is multiplied by `stiffness` (1 = as set; lower it for wet roads or ice).
//
// Slip units: the forward curve reads the longitudinal slip ratio
// (wheel surface speed - ground speed) / max(|ground speed|, 1 m/s), dimensionless; the sideways
// curve reads the slip angle in degrees. The two are combined: both curves are evaluated at the
// same share of their peak, s = sqrt((ratio / forward extremumSlip)^2 + (angle / sideways extremumSlip)^2),
// so braking hard in a turn costs side grip.
#include "engine/scene/Reflection.h"

namespace zv {

struct WheelFrictionCurve {
    float extremumSlip = 0.15f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.5f;
    float asymptoteValue = 0.85f;
    float stiffness = 1.0f;

    /// The friction coefficient at a slip (its absolute value), in this curve's slip units.
    float evaluate(float slip) const;
    /// The curve's value at a share `s` of its peak slip (s = 1 is the peak).
    float evaluateShare(float s) const;

    /// Defaults for a road tyre: forward peak at 15 % slip ratio, sideways peak at 7 degrees.
    static WheelFrictionCurve forwardDefault() { return {0.15f, 1.0f, 0.5f, 0.85f, 1.0f}; }
    static WheelFrictionCurve sidewaysDefault() { return {7.0f, 1.0f, 20.0f, 0.85f, 1.0f}; }

    static void reflect(FieldListBuilder<WheelFrictionCurve>& b) {
        b.field("extremumSlip", &WheelFrictionCurve::extremumSlip);
        b.field("extremumValue", &WheelFrictionCurve::extremumValue);
        b.field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
        b.field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
        b.field("stiffness", &WheelFrictionCurve::stiffness);
    }
};

}  // namespace zv

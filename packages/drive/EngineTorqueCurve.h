#pragma once
// The engine's full-throttle torque against its speed: it rises from idle to the peak, falls
// towards the rev limit and gives nothing above it (the limiter cuts the fuel).
#include "engine/scene/Reflection.h"

namespace zv {

struct EngineTorqueCurve {
    /// Peak torque at the crank, N m.
    float maxTorque = 290.0f;
    /// Engine speeds, revolutions per minute.
    float idleRpm = 900.0f;
    float peakRpm = 4200.0f;
    float limitRpm = 6800.0f;
    /// Shares of the peak at idle and at the limiter.
    float idleShare = 0.6f;
    float limitShare = 0.72f;

    /// Full-throttle torque at `rpm`, N m (0 above the limiter).
    float torqueAt(float rpm) const;
    /// False (with `error` set) when the speeds are not in rising order or the torque is not positive.
    bool valid(std::string& error) const;

    static void reflect(FieldListBuilder<EngineTorqueCurve>& b) {
        b.field("maxTorque", &EngineTorqueCurve::maxTorque);
        b.field("idleRpm", &EngineTorqueCurve::idleRpm);
        b.field("peakRpm", &EngineTorqueCurve::peakRpm);
        b.field("limitRpm", &EngineTorqueCurve::limitRpm);
        b.field("idleShare", &EngineTorqueCurve::idleShare);
        b.field("limitShare", &EngineTorqueCurve::limitShare);
    }
};

}  // namespace zv

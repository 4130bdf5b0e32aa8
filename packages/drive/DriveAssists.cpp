#include "packages/drive/DriveAssists.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {
constexpr float kSpinBrake = 400.0f;  // N m per unit of excess spin that traction control brakes with
}  // namespace

void DriveAssists::reset() {
    brakeShare_.fill(1.0f);
    driveShare_.fill(1.0f);
    stabilityActive_ = false;
}

void DriveAssists::antiLock(const std::array<WheelReading, 4>& wheels, std::array<float, 4>& brake, float dt) {
    for (size_t i = 0; i < 4; ++i) {
        float& share = brakeShare_[i];
        if (!wheels[i].present || brake[i] <= 0.0f) {
            share = 1.0f;
            continue;
        }
        // Release fast when the wheel starts to lock, build the pressure back up more slowly.
        if (wheels[i].grounded && wheels[i].forwardSlip < kLockSlip) share = std::max(0.15f, share * 0.55f);
        else share = std::min(1.0f, share + 6.0f * dt);
        brake[i] *= share;
    }
}

void DriveAssists::traction(const std::array<WheelReading, 4>& wheels, std::array<float, 4>& motor,
                           std::array<float, 4>& brake, float spinSlip, float dt) {
    for (size_t i = 0; i < 4; ++i) {
        float& share = driveShare_[i];
        if (!wheels[i].present) continue;
        // A wheel spins the way it was last driven; the slip's sign says how far ahead of the road.
        const float slip = motor[i] >= 0.0f ? wheels[i].forwardSlip : -wheels[i].forwardSlip;
        if (wheels[i].grounded && slip > spinSlip) share = std::max(0.1f, share * 0.7f);
        else share = std::min(1.0f, share + 3.0f * dt);
        motor[i] *= share;
        if (wheels[i].grounded && slip > 2.0f * spinSlip)
            brake[i] += kSpinBrake * std::clamp(slip / spinSlip - 2.0f, 0.0f, 2.0f);
    }
}

float DriveAssists::stability(float yawRate, float wantedYawRate, float speed, float strength, float maxBrake,
                              std::array<float, 4>& brake) {
    stabilityActive_ = false;
    if (strength <= 0.0f || std::fabs(speed) < 5.0f) return 1.0f;
    const float error = wantedYawRate - yawRate;  // positive: the car should turn more to the right
    const float deadBand = 0.06f + 0.02f * std::fabs(wantedYawRate);
    if (std::fabs(error) < deadBand) return 1.0f;
    const bool oversteer = std::fabs(yawRate) > std::fabs(wantedYawRate) || yawRate * wantedYawRate < 0.0f;
    const float amount = std::min(maxBrake, strength * (std::fabs(error) - deadBand) * 6000.0f);
    // Braking a wheel on the right turns the car to the right. A spinning car is checked at the
    // front (outer wheel), a car running wide is tucked in at the rear (inner wheel).
    size_t slot;
    if (error > 0.0f) slot = oversteer ? kFrontRight : kRearRight;
    else slot = oversteer ? kFrontLeft : kRearLeft;
    brake[slot] += amount;
    stabilityActive_ = true;
    return std::clamp(1.0f - strength * (std::fabs(error) - deadBand) * 1.5f, 0.2f, 1.0f);
}

}  // namespace zv

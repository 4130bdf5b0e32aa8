#pragma once
// The driving assists, per physics step, on the four wheels (front left, front right, rear left,
// rear right):
//  - anti-lock brakes: a wheel whose slip ratio says it is locking gets less brake until it rolls;
//  - traction control: a driven wheel spinning up gets less drive until it grips, and is braked
//    back when it spins far past the road;
//  - stability: when the car yaws faster or slower than its steering asks, single wheels are
//    braked to turn it back onto the steered line (and the throttle is eased).
#include <array>

namespace zv {

enum WheelSlot { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };

/// What the assists read of one wheel this step.
struct WheelReading {
    bool present = false;
    bool grounded = false;
    /// Slip ratio as the wheel reports it: -1 locked, 0 rolling, positive spinning up.
    float forwardSlip = 0.0f;
};

class DriveAssists {
public:
    /// Slip ratios at which the assists step in.
    static constexpr float kLockSlip = -0.18f;

    void reset();
    /// Scales each wheel's brake torque (N m) in place; `dt` seconds.
    void antiLock(const std::array<WheelReading, 4>& wheels, std::array<float, 4>& brake, float dt);
    /// Scales each wheel's motor torque (N m) in place when it spins past `spinSlip` (slip ratio), and
    /// brakes a wheel that spins far past it (adds to `brake`, N m); `dt` seconds.
    void traction(const std::array<WheelReading, 4>& wheels, std::array<float, 4>& motor, std::array<float, 4>& brake,
                  float spinSlip, float dt);
    /// Adds stability braking (N m) to `brake` and returns the share of throttle to keep (0..1).
    /// `yawRate` and `wantedYawRate` rad/s (positive turning right), `speed` m/s forward,
    /// `strength` 0..1, `maxBrake` the most one wheel may get.
    float stability(float yawRate, float wantedYawRate, float speed, float strength, float maxBrake,
                    std::array<float, 4>& brake);

    /// Share of brake / drive each wheel keeps now (1 = untouched).
    const std::array<float, 4>& brakeShare() const { return brakeShare_; }
    const std::array<float, 4>& driveShare() const { return driveShare_; }
    /// True when the stability assist braked a wheel in the last step.
    bool stabilityActive() const { return stabilityActive_; }

private:
    std::array<float, 4> brakeShare_{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 4> driveShare_{1.0f, 1.0f, 1.0f, 1.0f};
    bool stabilityActive_ = false;
};

}  // namespace zv

// The drift preset's slide on the throttle: started by a handbrake flick at 60 km/h, held by a
// driver who keeps the throttle down and steers against the slide; and the spinning rear wheels
// spin down to road speed once the throttle lifts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/packages/drive/helpers/DriveRig.h"
#include "engine/physics/WheelCollider.h"

using namespace zv;
using zv::drivetest::DriveRig;

namespace {

/// 60 km/h in a straight line, then half a second of handbrake at full right lock.
void flick(DriveRig& rig, VehicleController& car) {
    rig.run(1.0);
    rig.runUntil([&] {
        car.overrideCommand(DriveCommand{0.0f, 1.0f, 0.0f, false, true});
        return car.currentSpeed() >= 60.0f;
    }, 20.0);
    for (int i = 0; i < 30; ++i) {
        car.overrideCommand(DriveCommand{1.0f, 0.6f, 0.0f, true, true});
        rig.run(1.0 / 60.0);
    }
}

/// How far a rear wheel's surface runs ahead of the road, m/s (negative: behind it).
float surplus(const VehicleController& car, int slot) {
    WheelHit hit;
    const WheelCollider& w = *car.wheel(slot);
    if (!w.getGroundHit(hit)) return 0.0f;
    return w.state().spin * w.radius - glm::dot(car.body()->velocity, hit.forwardDir);
}

float rearSurplus(const VehicleController& car) {
    return std::max(std::fabs(surplus(car, kRearLeft)), std::fabs(surplus(car, kRearRight)));
}

}  // namespace

TEST(DriftHold, ThrottleAndCounterSteerHoldTheSlideAtASteadySpeedAndTheRearSpinsDownOnLift) {
    DriveRig rig(3);
    auto& car = rig.car();
    flick(rig, car);

    // Full throttle, steering against the slide in proportion to its angle (the nose points right
    // of the travel, a negative slip angle, so the wheel turns left). The slide builds in the first
    // second; from then on it counts while it stays above 15 degrees.
    float held = 0.0f, slowest = 1e9f, widest = 0.0f;
    for (int i = 0; i < 9 * 60; ++i) {
        const float steer = std::clamp(car.slipAngle() / 40.0f, -1.0f, 1.0f);
        car.overrideCommand(DriveCommand{steer, 1.0f, 0.0f, false, true});
        rig.run(1.0 / 60.0);
        if (i < 60) continue;
        if (std::fabs(car.slipAngle()) <= 15.0f) break;
        held += 1.0f / 60.0f;
        slowest = std::min(slowest, car.currentSpeed());
        widest = std::max(widest, std::fabs(car.slipAngle()));
    }
    EXPECT_GE(held, 6.0f);
    EXPECT_GT(slowest, 25.0f);
    EXPECT_LT(widest, 60.0f);  // a slide, not a spin

    // The driven rear spins well past the road while it pushes the slide; off the throttle, the
    // ground takes the surplus spin back within half a second.
    EXPECT_GT(rearSurplus(car), 4.0f);
    for (int i = 0; i < 30; ++i) {
        car.overrideCommand(DriveCommand{0.0f, 0.0f, 0.0f, false, true});
        rig.run(1.0 / 60.0);
    }
    EXPECT_LT(rearSurplus(car), 2.5f);
}

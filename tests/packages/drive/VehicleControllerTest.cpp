// The player-vehicle controller on the 1300 kg test car: speed readout, steering sign and lock,
// gearbox and reverse, brakes, handbrake, holding on a slope, the behaviour presets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/packages/drive/helpers/DriveRig.h"
#include "packages/drive/DrivePreset.h"
#include "packages/drive/SteeringResponse.h"

using namespace zv;
using zv::drivetest::DriveRig;

namespace {
// Drives a simulated car through the player's axes, the on-screen input, direct commands or the
// autopilot, and measures how its controller answers. A test usually lets the car settle for a
// moment, holds an input, steps the world with run() or runUntil(), then compares speed, gear,
// wheel state or position with a bound. Held inputs last across steps until they are changed, so
// one test can go from throttle to brake on the same run. Peaks are sampled frame by frame, since
// a final reading would miss them. The body's velocity, turned from m/s to km/h here, is the
// independent measure for the speed readout.
float bodyKmh(const VehicleController& car) { return glm::length(car.body()->velocity) * 3.6f; }
}  // namespace

TEST(VehicleController, SpeedReadoutIsTheBodySpeedInKmhAndNeverNegative) {
    DriveRig rig;
    auto& car = rig.car();
    rig.run(1.0);
    rig.input.holdAxis("Vertical", 1.0f);
    rig.run(3.0);
    EXPECT_GT(car.forwardSpeed(), 10.0f);
    EXPECT_NEAR(car.currentSpeed(), bodyKmh(car), 0.05f);
    EXPECT_GT(car.currentSpeed(), 40.0f);

    // Brake to a stop, keep holding: the car selects reverse and backs away.
    rig.input.holdAxis("Vertical", -1.0f);
    // The same held axis first brakes and then reverses, so the wait is for backward motion and
    // not for a stop. forwardSpeed() is signed and in m/s: -2 m/s is 7.2 km/h, which is why the
    // readout below must be above 7 and positive.
    ASSERT_GT(rig.runUntil([&] { return car.forwardSpeed() < -2.0f; }, 15.0), 0.0);
    EXPECT_EQ(car.gear(), -1);
    EXPECT_GT(car.currentSpeed(), 7.0f);
    EXPECT_NEAR(car.currentSpeed(), bodyKmh(car), 0.05f);
}

TEST(VehicleController, ReverseRunsOutAtItsTopSpeedBackwards) {
    // Full reverse held from a standstill on the flat, in the gripping and the drifting preset,
    // with the default cap and one a designer lowered.
    struct Case {
        int preset;
        float capKmh;  // 0: leave the default
    };
    for (const Case c : {Case{0, 0.0f}, Case{3, 0.0f}, Case{0, 12.0f}}) {
        SCOPED_TRACE(::testing::Message() << "preset " << c.preset << ", cap " << c.capKmh);
        DriveRig rig(c.preset);
        auto& car = rig.car();
        if (c.capKmh > 0.0f) car.maxReverseSpeed = c.capKmh;
        const float cap = car.maxReverseSpeed;
        // A fresh controller is made just to read its default, so the range check holds even in
        // the case that lowers the cap on the car.
        EXPECT_GE(VehicleController().maxReverseSpeed, 20.0f);
        EXPECT_LE(VehicleController().maxReverseSpeed, 25.0f);
        rig.run(1.0);
        rig.input.holdAxis("Vertical", -1.0f);
        float fastest = 0.0f;
        for (int i = 0; i < 15 * 60; ++i) {
            rig.run(1.0 / 60.0);
            // Backward speed is negative, so it is negated before the change to km/h. The peak is
            // kept over the whole 15 s, because an overshoot that settled again would not show at
            // the end. With the 12 km/h cap the peak may reach 12.5 and the final speed must be at
            // least 8.5.
            fastest = std::max(fastest, -car.forwardSpeed() * 3.6f);
        }
        EXPECT_EQ(car.gear(), -1);
        EXPECT_LE(fastest, cap + 0.5f);
        EXPECT_GE(-car.forwardSpeed() * 3.6f, cap - 3.5f) << "it still gets up to nearly the cap";
        rig.input.reset();
    }
}

TEST(VehicleController, SteerInputFollowsTheDriverAndTurnsTheCarThatWay) {
    struct Case {
        float axis;
        int sign;  // of the steer input, the wheel angles and the change of heading
    };
    for (const Case c : {Case{1.0f, 1}, Case{-1.0f, -1}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.axis);
        DriveRig rig;
        auto& car = rig.car();
        rig.run(1.0);
        rig.input.holdAxis("Horizontal", c.axis);
        rig.input.holdAxis("Vertical", 0.5f);
        rig.run(3.0);
        // Straight ahead needs its own branch: the checks below multiply by the sign, and with 0
        // they could not pass.
        if (c.sign == 0) {
            EXPECT_EQ(car.steerInput(), 0.0f);
            EXPECT_NEAR(rig.carYaw(), 0.0f, 0.5f);
            continue;
        }
        EXPECT_NEAR(car.steerInput(), static_cast<float>(c.sign), 1e-4f);
        // Multiplying by the sign lets one bound serve both directions: a wheel at -8 degrees in
        // the left-hand case gives 8, which is above 5.
        EXPECT_GT(car.wheel(kFrontLeft)->steerAngle * static_cast<float>(c.sign), 5.0f);
        EXPECT_GT(car.wheel(kFrontRight)->steerAngle * static_cast<float>(c.sign), 5.0f);
        EXPECT_EQ(car.wheel(kRearLeft)->steerAngle, 0.0f);
        EXPECT_GT(rig.carYaw() * static_cast<float>(c.sign), 30.0f);  // heading turned right (+) or left (-)
    }
}

TEST(VehicleController, SteeringNarrowsWithSpeedReturnsFasterThanItLeavesAndTurnsTheInnerWheelMore) {
    const DrivePresets presets = DrivePresets::besideTheProgram();
    const DrivePreset& sim = presets.forIndex(0);
    EXPECT_FLOAT_EQ(SteeringResponse::lockAt(sim, 0.0f), sim.maxSteerAngle);
    EXPECT_FLOAT_EQ(SteeringResponse::lockAt(sim, 250.0f), sim.highSpeedSteerAngle);
    // Strictly between the two ends, so the lock has to narrow gradually with speed and not jump
    // from one angle to the other.
    const float mid = SteeringResponse::lockAt(sim, 50.0f);
    EXPECT_LT(mid, sim.maxSteerAngle);
    EXPECT_GT(mid, sim.highSpeedSteerAngle);

    SteeringResponse s;
    // Starting from centre, one update moves the value by rate times time and no further, although
    // full steer is asked for. Letting go takes it back at the return rate, measured from the
    // value just reached.
    EXPECT_NEAR(s.update(1.0f, sim, 0.1f), sim.steerRate * 0.1f, 1e-5f);
    const float out = s.value();
    EXPECT_NEAR(s.update(0.0f, sim, 0.05f), out - sim.steerReturnRate * 0.05f, 1e-5f);
    EXPECT_GT(sim.steerReturnRate, sim.steerRate);

    float left = 0.0f, right = 0.0f;
    // The inner wheel runs on a smaller circle than the outer one and so needs the larger angle.
    // On the left turn below the roles swap: left goes beyond -20 and right stays short of it.
    SteeringResponse::ackermann(20.0f, 2.7f, 1.6f, left, right);
    EXPECT_GT(right, 20.0f);  // turning right: the right wheel is inside
    EXPECT_LT(left, 20.0f);
    EXPECT_GT(left, 0.0f);
    SteeringResponse::ackermann(-20.0f, 2.7f, 1.6f, left, right);
    EXPECT_LT(left, -20.0f);
    EXPECT_GT(right, -20.0f);
}

TEST(VehicleController, PresetSwitchChangesRearGripOnTheRunningCar) {
    DriveRig rig(0);
    auto& car = rig.car();
    rig.run(0.5);
    ASSERT_EQ(car.appliedPreset(), 0);
    // Copies, not references: they keep the first preset's curves for comparison after the wheels
    // have been given new ones.
    const WheelFrictionCurve simRear = car.wheel(kRearLeft)->sidewaysFriction;
    const WheelFrictionCurve simFront = car.wheel(kFrontLeft)->sidewaysFriction;

    rig.settings().behaviourPreset = 3;
    rig.run(1.0 / 60.0);
    EXPECT_EQ(car.appliedPreset(), 3);
    const WheelFrictionCurve driftRear = car.wheel(kRearRight)->sidewaysFriction;
    // The drift curve must peak lower and at a smaller slip, and its sliding value must drop by
    // more than its peak does, so grip falls away further once the tail lets go. The front is held
    // to within 0.1 of its old peak, which keeps the loss at the rear.
    EXPECT_LT(driftRear.extremumValue, simRear.extremumValue - 0.15f);
    EXPECT_LT(driftRear.asymptoteValue, simRear.asymptoteValue - 0.25f);
    EXPECT_LT(driftRear.extremumSlip, simRear.extremumSlip);
    EXPECT_LT(driftRear.extremumValue, car.wheel(kFrontRight)->sidewaysFriction.extremumValue);
    EXPECT_NEAR(car.wheel(kFrontLeft)->sidewaysFriction.extremumValue, simFront.extremumValue, 0.1f);

    // And back: the switch works both ways on the same car.
    rig.settings().behaviourPreset = 0;
    rig.run(1.0 / 60.0);
    // The old peak has to come back, so switching must not pile one preset's changes on top of
    // another's.
    EXPECT_FLOAT_EQ(car.wheel(kRearLeft)->sidewaysFriction.extremumValue, simRear.extremumValue);
}

TEST(VehicleController, DriftPresetSlidesTheTailWhereTheSimulatorGrips) {
    // The same manoeuvre in both presets: 50 km/h, then full right lock and full throttle.
    auto worstSlide = [](int preset) {
        DriveRig rig(preset);
        auto& car = rig.car();
        rig.run(1.0);
        rig.runUntil([&] {
            // The condition also feeds the command, so full throttle is given again whenever the
            // speed is checked. The loop below likewise repeats its command before each step.
            car.overrideCommand(DriveCommand{0.0f, 1.0f, 0.0f, false, true});
            return car.currentSpeed() >= 50.0f;
        }, 20.0);
        float worst = 0.0f;
        for (int i = 0; i < 90; ++i) {
            car.overrideCommand(DriveCommand{1.0f, 1.0f, 0.0f, false, true});
            rig.run(1.0 / 60.0);
            // The absolute value counts a slide to either side. If the simulator preset peaks at
            // 5, the drift preset has to pass 13.
            worst = std::max(worst, std::fabs(car.slipAngle()));
        }
        return worst;
    };
    const float sim = worstSlide(0), drift = worstSlide(3);
    EXPECT_LT(sim, 12.0f);
    EXPECT_GT(drift, sim + 8.0f);
}

TEST(VehicleController, GearboxShiftsUpUnderFullThrottleAndKeepsTheEngineBelowItsLimit) {
    DriveRig rig;
    // Starting far back leaves a long straight ahead for 12 s of full throttle.
    auto& car = rig.car({0.0f, 0.1f, -4000.0f});
    rig.run(1.0);
    EXPECT_EQ(car.gear(), 1);
    rig.input.holdAxis("Vertical", 1.0f);
    int highest = 1;
    float topRpm = 0.0f;
    for (int i = 0; i < 12 * 60; ++i) {
        rig.run(1.0 / 60.0);
        highest = std::max(highest, car.gear());
        topRpm = std::max(topRpm, car.engineRpm());
    }
    EXPECT_GE(highest, 4);
    EXPECT_LE(topRpm, car.engine.limitRpm * 1.03f);
    // The engine must also have come close to the upshift point; otherwise a car that never revved
    // would pass the limit check above.
    EXPECT_GT(topRpm, car.gearbox.upshiftRpm * 0.95f);
}

TEST(VehicleController, AntiLockKeepsTheFrontWheelsTurningUnderFullBraking) {
    DriveRig rig(0);
    auto& car = rig.car({0.0f, 0.1f, -4000.0f});
    rig.run(1.0);
    rig.input.holdAxis("Vertical", 1.0f);
    ASSERT_GT(rig.runUntil([&] { return car.currentSpeed() >= 80.0f; }, 20.0), 0.0);
    const glm::vec3 at = rig.carPosition();
    rig.input.holdAxis("Vertical", -1.0f);
    int steps = 0, locked = 0;
    // Braking ends at 10 km/h, and the step bound ends the loop if the car never slows that far.
    while (car.currentSpeed() > 10.0f && steps < 10 * 60) {
        rig.run(1.0 / 60.0);
        ++steps;
        WheelHit hit;
        // Slip below -0.5 while the wheel touches the ground counts as locked. Fewer than a fifth
        // of the steps may be: a stop of 132 steps allows 25, as 132 / 5 is 26 in whole numbers.
        if (car.wheel(kFrontLeft)->getGroundHit(hit) && hit.forwardSlip < -0.5f) ++locked;
    }
    EXPECT_LT(locked, steps / 5);
    // From 80 km/h at about 0.9 g: some 28 m to 10 km/h.
    EXPECT_LT(glm::length(rig.carPosition() - at), 35.0f);
}

TEST(VehicleController, HandbrakeLocksTheRearWheelsOnly) {
    DriveRig rig;
    auto& car = rig.car();
    rig.run(1.0);
    rig.input.holdAxis("Vertical", 1.0f);
    rig.runUntil([&] { return car.currentSpeed() >= 40.0f; }, 10.0);
    // Throttle is released first, so the rear wheels stop against the handbrake alone while the
    // car is still rolling on its front wheels.
    rig.input.holdAxis("Vertical", 0.0f);
    rig.screenInput().press(OnScreenDriveInput::kHandbrake);
    rig.run(0.3);
    EXPECT_TRUE(car.handbrakeInput());
    EXPECT_LT(std::fabs(car.wheel(kRearLeft)->rpm()), 1.0f);
    EXPECT_LT(std::fabs(car.wheel(kRearRight)->rpm()), 1.0f);
    EXPECT_GT(car.wheel(kFrontLeft)->rpm(), 100.0f);
}

TEST(VehicleController, HoldsStillOnTheTenPercentSlopeWithNothingPressedAndClimbsIt) {
    DriveRig rig;
    const float along = 30.0f;  // metres up the slope from its foot
    // The slope rises 0.1 m per metre, so 30 m along the ground is 3 m up, plus 0.1 m of
    // clearance. The pitch of about -5.7 degrees lifts the nose to match, so the car drops onto
    // all its wheels.
    auto& car = rig.car({drivetest::kSlopeX, 0.1f * along + 0.1f, drivetest::kSlopeFootZ + along});
    car.transform().setEulerAngles({-std::atan(0.1f) * 57.2957795f, 0.0f, 0.0f});
    rig.run(2.0);
    // Taken after two seconds, so settling on the springs does not count as creeping; from then on
    // it may move less than 5 cm in ten seconds.
    const glm::vec3 parked = rig.carPosition();
    rig.run(10.0);
    EXPECT_LT(glm::length(rig.carPosition() - parked), 0.05f);

    rig.input.holdAxis("Vertical", 1.0f);
    rig.run(4.0);
    EXPECT_GT(rig.carPosition().z - parked.z, 10.0f);
}

TEST(VehicleController, RefusesToDriveWithoutFourWheels) {
    // Emptied first, so the message found below can only come from this test.
    log::clearHistory();
    DriveRig rig;
    GameObject& root = rig.world->createObject("cart");
    root.addComponent<RigidBody>().mass = 300.0f;
    root.addComponent<BoxCollider>().size = {1.0f, 0.5f, 2.0f};
    for (float z : {0.8f, -0.8f}) {
        GameObject& w = rig.world->createObject("wheel", &root);
        w.transform().setLocalPosition({0.0f, 0.0f, z});
        w.addComponent<WheelCollider>();
    }
    auto& car = root.addComponent<VehicleController>();
    rig.input.holdAxis("Vertical", 1.0f);
    rig.run(1.0);
    EXPECT_TRUE(log::contains("VehicleController on 'cart': needs four WheelColliders"));
    // Full throttle is held all along, so zero torque shows that the refusal reaches the wheels.
    // The wheel lookup gives null as well, and callers have to expect that on a car that was
    // refused.
    for (auto* w : root.getComponentsInChildren<WheelCollider>()) EXPECT_EQ(w->motorTorque, 0.0f);
    EXPECT_EQ(car.wheel(kFrontLeft), nullptr);
}

TEST(VehicleController, IgnoresThePlayerWhileControlIsOffAndInCarsThePlayerNeverDrives) {
    DriveRig rig;
    auto& car = rig.car();
    car.canControl = false;
    rig.run(1.0);
    rig.input.holdAxis("Vertical", 1.0f);
    rig.run(2.0);
    EXPECT_LT(car.currentSpeed(), 0.5f);
    car.canControl = true;
    // The key has been down the whole time, so the car must pull away as soon as control returns,
    // without a new press.
    rig.run(2.0);
    EXPECT_GT(car.currentSpeed(), 20.0f);

    // A car only the autopilot drives does not answer the keys; its autopilot still drives it.
    DriveRig other;
    auto& fleeing = other.car();
    fleeing.gameObject().setTag("Untagged");
    fleeing.playerInput = false;
    other.run(1.0);
    other.input.holdAxis("Vertical", 1.0f);
    other.run(2.0);
    EXPECT_LT(fleeing.currentSpeed(), 0.5f);
    // The throttle key is still held and playerInput stays off, so the car moves only because of
    // the autopilot's commands.
    auto& pilot = fleeing.gameObject().addComponent<VehicleAutopilot>();
    pilot.driveTo(&other.marker("goal", {0.0f, 0.0f, 60.0f}));
    other.run(3.0);
    EXPECT_GT(fleeing.currentSpeed(), 20.0f);
}

TEST(VehicleController, EachWorldDrivesOnItsOwnSettingsAndOnScreenControls) {
    // Two worlds side by side: what one world's settings and on-screen controls hold never reaches
    // the other's car.
    DriveRig a(0);
    auto& carA = a.car();
    DriveRig b(3);
    auto& carB = b.car();
    b.screenInput().press(OnScreenDriveInput::kHandbrake);
    a.run(0.5);
    b.run(0.5);
    EXPECT_EQ(carA.appliedPreset(), 0);
    EXPECT_EQ(carB.appliedPreset(), 3);
    EXPECT_FALSE(carA.handbrakeInput());
    EXPECT_TRUE(carB.handbrakeInput());

    a.settings().behaviourPreset = 1;
    a.run(1.0 / 60.0);
    // Both worlds are stepped before the checks, so a setting that leaked from one to the other
    // would have had the chance to reach the second car.
    b.run(1.0 / 60.0);
    EXPECT_EQ(carA.appliedPreset(), 1);
    EXPECT_EQ(carB.appliedPreset(), 3);
    EXPECT_EQ(b.settings().behaviourPreset, 3);
}

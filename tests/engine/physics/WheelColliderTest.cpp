// A 1400 kg car on four wheel colliders: driving, braking, holding on a slope, parking, skidding.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestRig.h"

using namespace zv;
using zv::test::PhysicsRig;
using zv::test::TestCar;

namespace {
/// A car settled on flat ground (or a slope along its heading).
struct CarScene {
    PhysicsRig rig;
    TestCar car;
    explicit CarScene(float grade = 0.0f) {
        rig.ground(grade);
        car = rig.car(glm::vec3(0, 0.1f, 0));
        if (grade != 0.0f) car.brake(1500.0f);
        rig.run(2.0);  // the springs settle
    }
    /// Drives with rear torque until the forward speed reaches `speed` m/s.
    void reach(float speed, float torque = 500.0f) {
        car.brake(0.0f);
        car.drive(torque);
        for (int i = 0; i < 60 * 20 && car.forwardSpeed() < speed; ++i) rig.run(1.0 / 60.0);
        car.drive(0.0f);
    }
};
}  // namespace

TEST(WheelCollider, CarRestsOnItsSuspension) {
    CarScene s;
    for (auto* w : s.car.wheels) {
        ASSERT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        EXPECT_NEAR(hit.force, 1400.0f * 9.81f / 4.0f, 250.0f);  // a quarter of the weight each
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_EQ(&hit.collider->gameObject(), s.rig.world->find("ground"));
        glm::vec3 pos;
        glm::quat rot;
        w->getWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, w->radius, 0.01f);  // the wheel centre one radius above the road
    }
    EXPECT_LT(glm::length(s.car.body->velocity), 0.01f);
    EXPECT_GT(s.car.position().y + 0.45f, 0.3f);  // the shell stays clear of the road
}

TEST(WheelCollider, MotorTorqueAcceleratesAndBrakeTorqueStops) {
    CarScene s;
    s.car.drive(400.0f);
    s.rig.run(5.0);
    // Two rear wheels at 400 N m through 0.33 m: 2424 N on 1400 kg, about 1.7 m/s^2.
    EXPECT_NEAR(s.car.forwardSpeed(), 8.0f, 1.0f);
    EXPECT_GT(s.car.position().z, 15.0f);
    EXPECT_NEAR(s.car.wheels[2]->rpm(), s.car.forwardSpeed() / 0.33f * 60.0f / 6.2832f, 5.0f);
    s.car.drive(0.0f);
    s.car.brake(1500.0f);
    const glm::vec3 at = s.car.position();
    s.rig.run(3.0);
    EXPECT_LT(std::abs(s.car.forwardSpeed()), 0.01f);
    const float stop = glm::length(s.car.position() - at);
    // From 8 m/s at about 0.85 g: some 4 m.
    EXPECT_GT(stop, 2.5f);
    EXPECT_LT(stop, 6.0f);
}

TEST(WheelCollider, BrakedCarHoldsOnATenPercentSlopeFor30Seconds) {
    CarScene s(0.1f);
    const glm::vec3 start = s.car.position();
    float fastest = 0.0f;
    for (int i = 0; i < 30 * 60; ++i) {
        s.rig.run(1.0 / 60.0);
        fastest = std::max(fastest, glm::length(s.car.body->velocity));
    }
    EXPECT_LT(glm::length(s.car.position() - start), 0.01f);
    EXPECT_LT(fastest, 0.01f);  // no jitter either
}

TEST(WheelCollider, UnbrakedCarRollsDownTheSlope) {
    CarScene s(0.1f);
    s.car.brake(0.0f);
    s.rig.run(3.0);
    EXPECT_LT(s.car.forwardSpeed(), -1.5f);  // rolling backwards, downhill
}

TEST(WheelCollider, ParksWithinCentimetresFromWalkingSpeed) {
    // Braking at 1.4 m/s from two starting points: the car stops a short, repeatable distance on.
    float stops[2];
    for (int k = 0; k < 2; ++k) {
        CarScene s;
        s.reach(1.4f, 300.0f);
        const glm::vec3 at = s.car.position();
        s.car.brake(1500.0f);
        s.rig.run(2.0);
        stops[k] = glm::length(s.car.position() - at);
        const glm::vec3 parked = s.car.position();
        s.rig.run(5.0);
        EXPECT_LT(glm::length(s.car.position() - parked), 0.002f);  // and stays there
    }
    EXPECT_LT(stops[0], 0.25f);
    EXPECT_NEAR(stops[0], stops[1], 0.03f);
}

TEST(WheelCollider, SidewaysSlipRisesWithSteerAndLowGripSlidesControllably) {
    struct Case {
        float steer, grip;
    };
    // At 14 m/s: 2 and 4 degrees stay within normal grip, 10 and 30 do not; low grip slides at 4.
    const Case cases[] = {{2.0f, 1.0f}, {4.0f, 1.0f}, {10.0f, 1.0f}, {30.0f, 1.0f}, {4.0f, 0.3f}};
    constexpr int kCases = 5;
    float peak[kCases], saturation[kCases], yawRate[kCases];
    for (int i = 0; i < kCases; ++i) {
        CarScene s;
        s.car.grip(cases[i].grip);
        s.reach(14.0f, cases[i].grip < 1.0f ? 250.0f : 600.0f);
        s.car.steer(cases[i].steer);
        peak[i] = 0.0f;
        for (int k = 0; k < 90; ++k) {
            s.rig.run(1.0 / 60.0);
            peak[i] = std::max(peak[i], s.car.maxSidewaysSlip());
        }
        saturation[i] = s.car.frontSaturation();
        yawRate[i] = std::abs(s.car.body->angularVelocity.y);
        // Sliding stays controllable: upright, no wild spin, still moving.
        EXPECT_GT(s.car.root->transform().up().y, 0.9f) << i;
        EXPECT_LT(std::abs(s.car.body->angularVelocity.y), 3.0f) << i;
        EXPECT_GT(glm::length(s.car.body->velocity), 5.0f) << i;
    }
    EXPECT_LT(peak[0], 1.0f);  // a gentle turn grips
    for (int i = 1; i < 4; ++i) EXPECT_GT(peak[i], peak[i - 1]) << i;
    EXPECT_GT(peak[3], 5.5f);            // full lock at 50 km/h is a clear skid
    // Low grip: the front tyres slide where normal grip holds, and the car turns less sharply.
    EXPECT_GT(saturation[4], 0.99f);
    EXPECT_LT(yawRate[4], 0.7f * yawRate[1]);
}

TEST(WheelCollider, WheelInTheAirHangsAtFullTravelAndSpinsFreely) {
    PhysicsRig rig;
    TestCar car = rig.car(glm::vec3(0, 20, 0));
    car.drive(100.0f);
    rig.run(0.5);
    for (auto* w : car.wheels) {
        EXPECT_FALSE(w->isGrounded());
        WheelHit hit;
        EXPECT_FALSE(w->getGroundHit(hit));
        glm::vec3 pos;
        glm::quat rot;
        w->getWorldPose(pos, rot);
        EXPECT_NEAR(glm::length(pos - (w->transform().position() - w->transform().up() * 0.3f)), 0.0f, 1e-4f);
    }
    EXPECT_GT(car.wheels[2]->rpm(), 100.0f);  // driven wheels spin up
    EXPECT_EQ(car.wheels[0]->rpm(), 0.0f);
}

// A block under the front left wheel of a standing car: a loose one lighter than the wheel's
// minGroundMass is not ground (the wheel reaches past it to the road and the car stands level),
// a heavy one, a static one, or any with the limit at 0 holds the wheel up.
TEST(WheelCollider, LooseBodiesLighterThanMinGroundMassAreNotGround) {
    struct Case {
        const char* what;
        float blockMass;  // 0: static
        float minGroundMass;
        bool standsOnBlock;
    };
    const Case cases[] = {
        {"a 4 kg cone's worth, default limit", 4.0f, 50.0f, false},
        {"just under the limit", 49.0f, 50.0f, false},
        {"at the limit", 50.0f, 50.0f, true},
        {"a 500 kg crate", 500.0f, 50.0f, true},
        {"a static block", 0.0f, 50.0f, true},
        {"the limit at 0: every body is ground", 4.0f, 0.0f, true},
        {"a negative limit reads as 0", 4.0f, -10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsRig rig;
        rig.ground();
        GameObject& block = rig.staticBox("block", glm::vec3(-0.8f, 0.1f, 1.35f), glm::vec3(0.6f, 0.2f, 0.6f));
        if (c.blockMass > 0.0f) block.addComponent<RigidBody>().mass = c.blockMass;
        TestCar car = rig.car(glm::vec3(0, 0.1f, 0));
        for (auto* w : car.wheels) w->minGroundMass = c.minGroundMass;
        car.brake(1500.0f);
        // A light block held up the wheel only until the wheel shoved it out: look at every step.
        bool onBlock = false;
        float roll = 0.0f;
        for (int i = 0; i < 90; ++i) {
            rig.run(1.0 / 60.0);
            WheelHit hit;
            if (car.wheels[0]->getGroundHit(hit)) onBlock = onBlock || &hit.collider->gameObject() == &block;
            roll = std::max(roll, std::abs(std::asin(car.root->transform().right().y)) * 57.2957795f);
        }
        EXPECT_EQ(onBlock, c.standsOnBlock);
        if (c.standsOnBlock) EXPECT_GT(roll, 1.0f) << "the wheel is held up";
        else EXPECT_LT(roll, 0.5f) << "the car stands level on the road";
    }
}

// A car that leaves the map or falls below it is put back at its last safe pose with one log line;
// a long drive with random inputs keeps the physics state finite and gives the same result each run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "tests/packages/drive/helpers/DriveRig.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "packages/drive/VehicleRecovery.h"

namespace zv {
namespace {

using drivetest::DriveRig;

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(VehicleRecovery, WhenACarCountsAsLost) {
    RecoverySettings s;
    s.mapCentre = {100.0f, 0.0f};
    s.mapHalfSize = {50.0f, 20.0f};
    s.fallBelow = -5.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    struct Case {
        glm::vec3 position, velocity, spin;
        const char* says;  // nullptr: not lost
    };
    const Case cases[] = {
        {{100, 0, 0}, {}, {}, nullptr},
        {{149, 0, 19}, {}, {}, nullptr},  // inside, near a corner
        {{151, 0, 0}, {}, {}, "it left the map at (151.0, 0.0, 0.0)"},
        {{100, 0, -21}, {}, {}, "it left the map at (100.0, 0.0, -21.0)"},
        {{100, -6, 0}, {}, {}, "it fell below the map at (100.0, -6.0, 0.0)"},
        {{100, 0, 0}, {0, nan, 0}, {}, "its physics state is no longer finite"},
        {{100, 0, 0}, {}, {inf, 0, 0}, "its physics state is no longer finite"},
    };
    for (const Case& c : cases) {
        auto why = whyVehicleIsLost(s, c.position, upright, c.velocity, c.spin);
        if (!c.says) {
            EXPECT_FALSE(why) << *why;
        } else {
            ASSERT_TRUE(why) << c.says;
            EXPECT_EQ(*why, c.says);
        }
    }
    RecoverySettings bad;
    bad.mapHalfSize = {0.0f, 10.0f};
    EXPECT_EQ(bad.validate(), "mapHalfSize must be positive");
    EXPECT_EQ(RecoverySettings{}.validate(), "");
}

class VehicleRecoveryDrive : public ::testing::Test {
protected:
    void SetUp() override {
        log::clearHistory();
        log::setEchoToStderr(false);
    }
    void TearDown() override { log::setEchoToStderr(true); }
};

TEST_F(VehicleRecoveryDrive, ACarDrivenOffTheEdgeIsPutBackOnTheRoad) {
    DriveRig rig;
    // Heading +x towards the ground's edge at x = 500 m, 40 m away.
    rig.car({460.0f, 0.1f, 0.0f}, 90.0f);
    auto& recovery = rig.carObject().addComponent<VehicleRecovery>();
    recovery.settings.mapHalfSize = {600.0f, 6000.0f};
    recovery.settings.fallBelow = -5.0f;
    rig.run(2.0);  // settles on its wheels: the first safe pose
    rig.input.holdAxis("Vertical", 1.0f);
    const double took = rig.runUntil([&] { return recovery.recoveries() > 0; }, 60.0);
    rig.input.releaseAxis("Vertical");
    ASSERT_GT(took, 0.0) << "the car went over the edge and was never put back";
    const glm::vec3 at = rig.carPosition();
    EXPECT_LT(at.x, 500.0f) << "back on the ground, not over the edge";
    EXPECT_GT(at.x, 455.0f);
    EXPECT_GT(at.y, -0.5f);
    EXPECT_LT(glm::length(rig.carObject().getComponent<RigidBody>()->velocity), 1.0f) << "put back at rest";
    EXPECT_EQ(log::count("put back on the road"), 1);
    EXPECT_TRUE(log::contains("car: it fell below the map at")) << "named by what happened";

    rig.run(3.0);  // it stays there
    EXPECT_EQ(recovery.recoveries(), 1);
    EXPECT_GT(rig.carPosition().y, -0.5f);
}

/// Random throttle, brake, steering and handbrake for `seconds` of game time on a small map, so the
/// car leaves it many times. Returns the final position.
glm::vec3 soak(double seconds, int& recoveries, bool& alwaysFinite) {
    DriveRig rig;
    rig.car();
    auto& recovery = rig.carObject().addComponent<VehicleRecovery>();
    recovery.settings.mapHalfSize = {40.0f, 40.0f};
    recovery.settings.fallBelow = -5.0f;
    RigidBody* body = rig.carObject().getComponent<RigidBody>();
    std::mt19937 random(20251225u);
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    alwaysFinite = true;
    const int frames = static_cast<int>(seconds * 60.0);
    for (int f = 0; f < frames; ++f) {
        if (f % 45 == 0) {  // a new input every 0.75 s
            rig.input.holdAxis("Vertical", axis(random));
            rig.input.holdAxis("Horizontal", axis(random));
        }
        rig.world->frame(1.0 / 60.0);
        const glm::vec3 p = rig.carPosition();
        if (!finite(p) || !finite(body->velocity) || !finite(body->angularVelocity)) alwaysFinite = false;
        // After any step the car is on the map or put back onto it (it moves at most a few metres a step).
        if (std::abs(p.x) > 45.0f || std::abs(p.z) > 45.0f || p.y < -6.0f) alwaysFinite = false;
    }
    rig.input.releaseAxis("Vertical");
    rig.input.releaseAxis("Horizontal");
    recoveries = recovery.recoveries();
    return rig.carPosition();
}

TEST_F(VehicleRecoveryDrive, ARandomDriveStaysFiniteBoundedAndRepeatable) {
    int recoveries = 0, again = 0;
    bool finiteFirst = false, finiteSecond = false;
    const glm::vec3 first = soak(300.0, recoveries, finiteFirst);
    EXPECT_TRUE(finiteFirst);
    EXPECT_GT(recoveries, 0) << "the map is small enough that the car leaves it";
    EXPECT_EQ(log::count("put back on the road"), recoveries);
    const glm::vec3 second = soak(300.0, again, finiteSecond);
    EXPECT_TRUE(finiteSecond);
    EXPECT_EQ(again, recoveries);
    EXPECT_EQ(first, second) << "the same inputs give the same drive";
}

}  // namespace
}  // namespace zv

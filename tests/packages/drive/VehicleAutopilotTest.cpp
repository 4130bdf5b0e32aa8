// The autopilot on the test car: driving to a target and stopping on it, waypoint loops, backing
// into a bay between two parked cars, reverse-parallel parking at a kerb, driving through the
// controller's pedals as a player does, and the "drive_to" script step.
#include <gtest/gtest.h>

#include "engine/app/Module.h"
#include "engine/app/ScriptRunner.h"
#include "tests/packages/drive/helpers/DriveRig.h"

using namespace zv;
using zv::drivetest::DriveRig;

namespace {
float groundDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

/// Counts the car's collisions with its object.
class Bumps : public Component {
public:
    int count = 0;
    void onCollisionBegin(const Collision& c) override {
        if (c.gameObject && c.gameObject->compareTag("Player")) ++count;
    }
};
}  // namespace

TEST(VehicleAutopilot, ReachesATarget50mAwayAndStopsWithin1m) {
    struct Case {
        const char* name;
        glm::vec3 target;
    };
    const Case cases[] = {
        {"straight ahead", {0.0f, 0.0f, 50.0f}},
        {"ahead and to the right", {30.0f, 0.0f, 40.0f}},
        {"behind (turns round)", {0.0f, 0.0f, -50.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int preset : {0, 3}) {
            SCOPED_TRACE(preset);
            DriveRig rig(preset);
            auto& car = rig.car();
            GameObject& target = rig.marker("target", c.target);
            rig.run(1.0);
            auto& pilot = car.gameObject().addComponent<VehicleAutopilot>();
            pilot.driveTo(&target);
            ASSERT_GT(rig.runUntil([&] { return pilot.arrived(); }, 40.0), 0.0);
            EXPECT_LT(groundDistance(rig.carPosition(), c.target), 1.0f);
            EXPECT_LT(car.currentSpeed(), 0.5f);
            // It stays there.
            rig.run(2.0);
            EXPECT_LT(groundDistance(rig.carPosition(), c.target), 1.0f);
            EXPECT_TRUE(pilot.arrived());
        }
    }
}

TEST(VehicleAutopilot, FollowsLoopingWaypointsInOrderWithoutStopping) {
    DriveRig rig;
    auto& car = rig.car();
    const glm::vec3 corners[4] = {{0, 0, 40}, {40, 0, 40}, {40, 0, 0}, {0, 0, 0}};
    auto& pilot = car.gameObject().addComponent<VehicleAutopilot>();
    for (const auto& p : corners) pilot.waypoints.emplace_back(&rig.marker("wp", p));
    pilot.loopWaypoints = true;
    pilot.maxSpeed = 40.0f;
    rig.run(1.0);
    std::vector<int> order;
    float slowest = 1e9f;
    for (int i = 0; i < 60 * 60; ++i) {
        rig.run(1.0 / 60.0);
        if (order.empty() || order.back() != pilot.currentWaypoint()) order.push_back(pilot.currentWaypoint());
        if (i > 5 * 60) slowest = std::min(slowest, car.currentSpeed());
    }
    ASSERT_GE(order.size(), 6u);
    for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 1) % 4) << i;
    EXPECT_GT(slowest, 5.0f);  // never stops on a loop
    EXPECT_FALSE(pilot.arrived());
}

TEST(VehicleAutopilot, BacksIntoABayBetweenTwoParkedCarsWithoutTouchingThem) {
    DriveRig rig;
    const float bayZ = 6.0f, gap = 2.4f;  // the car is 1.8 m wide
    auto& left = rig.box("parkedLeft", {-(gap * 0.5f + 0.9f), 0.7f, bayZ}, {1.8f, 1.4f, 4.4f}).addComponent<Bumps>();
    auto& right = rig.box("parkedRight", {gap * 0.5f + 0.9f, 0.7f, bayZ}, {1.8f, 1.4f, 4.4f}).addComponent<Bumps>();
    GameObject& bay = rig.marker("bay", {0.0f, 0.0f, bayZ}, 180.0f);  // nose out to the aisle
    // In the aisle, 4 m clear of the bay's mouth; the bay is behind on the left.
    auto& car = rig.car({6.5f, 0.1f, bayZ - 2.2f - 4.0f - 0.9f}, 90.0f);
    rig.run(1.0);
    auto& pilot = car.gameObject().addComponent<VehicleAutopilot>();
    pilot.driveTo(&bay, true);
    ASSERT_GT(rig.runUntil([&] { return pilot.arrived(); }, 40.0), 0.0);
    EXPECT_LT(groundDistance(rig.carPosition(), bay.transform().position()), 0.3f);
    EXPECT_NEAR(std::fabs(rig.carYaw()), 180.0f, 3.0f);
    EXPECT_EQ(left.count + right.count, 0);
}

TEST(VehicleAutopilot, ReverseParksBetweenTwoCarsAtTheKerbAndPullsForwardToStraighten) {
    // Along +z with the kerb on the left: two parked cars with 7.2 m of kerb between their bumpers
    // (the car is 4.2 m long), a kerb stone, and the car in the lane 0.8 m clear of them, short
    // of the gap.
    DriveRig rig;
    const float line = -2.62f, gapCentre = 20.0f, gap = 7.2f;
    auto& rear = rig.box("parkedRear", {line, 0.7f, gapCentre - gap * 0.5f - 2.1f}, {1.82f, 1.4f, 4.2f}).addComponent<Bumps>();
    auto& front = rig.box("parkedFront", {line, 0.7f, gapCentre + gap * 0.5f + 2.1f}, {1.82f, 1.4f, 4.2f}).addComponent<Bumps>();
    rig.box("kerb", {line - 0.91f - 0.45f, 0.075f, gapCentre}, {0.3f, 0.15f, 40.0f});
    GameObject& spot = rig.marker("spot", {line, 0.0f, gapCentre}, 0.0f);
    auto& car = rig.car({0.0f, 0.1f, 0.0f}, 0.0f);
    rig.run(1.0);
    auto& pilot = car.gameObject().addComponent<VehicleAutopilot>();
    pilot.maxSpeed = 12.0f;
    pilot.stopTolerance = 0.4f;
    pilot.driveTo(&spot, true);
    // The gears it drives in, in order, with repeats left out: past the gap, back in, forward.
    std::vector<int> gears{car.pedalDirection()};
    ASSERT_GT(rig.runUntil([&] {
        if (car.pedalDirection() != gears.back()) gears.push_back(car.pedalDirection());
        return pilot.arrived();
    }, 60.0), 0.0);
    EXPECT_EQ(gears, (std::vector<int>{1, -1, 1}));
    EXPECT_LT(groundDistance(rig.carPosition(), spot.transform().position()), 0.35f);
    EXPECT_NEAR(rig.carYaw(), 0.0f, 4.0f);
    EXPECT_EQ(rear.count + front.count, 0);
}

TEST(VehicleAutopilot, PutsItsWishesOnThePedalsAsAPlayerWould) {
    // pedalsFor(command, the way the pedals drive now, forward speed m/s): accelerate, brake, handbrake.
    struct Case {
        const char* what;
        float throttle, brake;
        int pedalDirection;
        float forwardSpeed;
        float accelerate, brakePedal;
        bool handbrake;
    };
    const Case cases[] = {
        {"forward on the accelerator", 0.6f, 0.0f, 1, 3.0f, 0.6f, 0.0f, false},
        {"braking while rolling forward", 0.0f, 0.5f, 1, 3.0f, 0.0f, 0.5f, false},
        {"holding still with the handbrake, not the pedal that would reverse", 0.0f, 1.0f, 1, 0.1f, 0.0f, 0.0f, true},
        {"reversing on the brake pedal once in reverse", -0.4f, 0.0f, -1, -1.0f, 0.0f, 0.4f, false},
        {"braking a reversing car on the accelerator", 0.0f, 0.5f, -1, -3.0f, 0.5f, 0.0f, false},
        {"wanting reverse while rolling forward: the brake pedal brakes", -0.3f, 0.0f, 1, 4.0f, 0.0f, 0.3f, false},
        {"wanting reverse at a standstill: the brake pedal pressed firmly enough to select it", -0.05f, 0.0f, 1, 0.0f,
         0.0f, 0.15f, false},
        {"wanting forward again after reversing: the accelerator", 0.05f, 0.0f, -1, 0.0f, 0.15f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DriveCommand cmd;
        cmd.throttle = c.throttle;
        cmd.brake = c.brake;
        const DriverPedals p = VehicleAutopilot::pedalsFor(cmd, c.pedalDirection, c.forwardSpeed);
        EXPECT_FLOAT_EQ(p.accelerate, c.accelerate);
        EXPECT_FLOAT_EQ(p.brake, c.brakePedal);
        EXPECT_EQ(p.handbrake, c.handbrake);
        EXPECT_TRUE(p.holdsOwnSpeed);
    }
}

TEST(VehicleAutopilot, ReleasedItHandsTheCarBackToThePlayer) {
    DriveRig rig;
    auto& car = rig.car();
    GameObject& target = rig.marker("target", {0, 0, 30});
    auto& pilot = car.gameObject().addComponent<VehicleAutopilot>();
    pilot.driveTo(&target);
    rig.run(2.0);
    ASSERT_GT(car.currentSpeed(), 5.0f);
    pilot.release();
    EXPECT_FALSE(pilot.driving());
    rig.input.holdAxis("Vertical", -1.0f);  // the player brakes
    rig.run(3.0);
    EXPECT_LT(car.forwardSpeed(), 0.5f);
}

namespace {
/// Runs a one-step script against the rig until it ends; returns its status.
ScriptRunner::Status runScript(DriveRig& rig, const std::string& text, ScriptRunner& runner) {
    std::string error;
    EXPECT_TRUE(runner.loadText(text, "drive-test", error)) << error;
    AppContext ctx;
    ctx.headless = true;
    ctx.world = rig.world.get();
    for (int i = 0; i < 120 * 60 && runner.advance(*rig.world, ctx) == ScriptRunner::Status::Running; ++i)
        rig.world->frame(1.0 / 60.0);
    return runner.status();
}
}  // namespace

TEST(DriveToStep, DrivesThePlayerThereOrSaysHowFarItGot) {
    struct Case {
        const char* name;
        const char* script;
        ScriptRunner::Status status;
        const char* failure;
    };
    const Case cases[] = {
        {"reaches it", R"([{"drive_to": "/Bay", "timeout": 40}])", ScriptRunner::Status::Passed, ""},
        {"too far for the time", R"([{"drive_to": "/Far", "timeout": 3}])", ScriptRunner::Status::Failed,
         "m from /Far after 3 s"},
        {"no such object", R"([{"drive_to": "/Nowhere"}])", ScriptRunner::Status::Failed, "there is no object at /Nowhere"},
        {"path is not text", R"([{"drive_to": 5}])", ScriptRunner::Status::Failed, "needs the path of an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveRig rig;
        auto& car = rig.car();
        rig.marker("Bay", {10.0f, 0.0f, 35.0f});
        rig.marker("Far", {0.0f, 0.0f, 400.0f});
        rig.run(1.0);
        ScriptRunner runner;
        EXPECT_EQ(runScript(rig, c.script, runner), c.status);
        EXPECT_NE(runner.failure().find(c.failure), std::string::npos) << runner.failure();
        if (c.status == ScriptRunner::Status::Passed) {
            EXPECT_LT(groundDistance(rig.carPosition(), {10.0f, 0.0f, 35.0f}), 1.5f);
            EXPECT_LT(car.currentSpeed(), 0.5f);
        }
        // Whatever the outcome, the player has the car back.
        if (auto* pilot = car.gameObject().getComponent<VehicleAutopilot>()) {
            EXPECT_FALSE(pilot->driving());
        }
    }
}

TEST(DriveToStep, FailsWithoutAPlayerVehicle) {
    DriveRig rig;
    rig.marker("Bay", {0.0f, 0.0f, 10.0f});
    ScriptRunner runner;
    EXPECT_EQ(runScript(rig, R"([{"drive_to": "/Bay", "timeout": 5}])", runner), ScriptRunner::Status::Failed);
    EXPECT_NE(runner.failure().find("no object tagged \"Player\" with a VehicleController"), std::string::npos)
        << runner.failure();
}

// The player's car in the drift arena as shipped, on the drift preset: a handbrake slide at full
// lock from 30 to 60 km/h slides and turns the car but keeps it on its four wheels. From 50 km/h
// the slide runs through the cone cluster on the second circle, where a wheel that took a 4 kg cone
// for ground stood on a rigid 0.7 m step and rolled the car onto its side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/PlayerControls.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "game/shell/GameConstants.h"
#include "packages/drive/VehicleController.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

constexpr float kRadToDeg = 57.2957795f;

// On flat asphalt the body leans 1.4-2.5 degrees on its springs in these slides; a car that is
// tipping passes 6 degrees within a tenth of a second of its wheels leaving the road.
constexpr float kMaxRollDegrees = 6.0f;

/// The shipped drift scene with the physics running, the ad stand-in and the player's controls.
class DriftSlideRollTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        makeWorld(std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content"));
        Physics::resetLayerCollisions();
        physics_ = std::make_unique<PhysicsSystem>(world());
        world().addSystem(physics_.get());
        world().services().provide<AdNetworkApi>(&networks);
        world().services().emplace<PlayerControls>().attach(input(), nullptr);
    }
    void TearDown() override {
        world().services().get<PlayerControls>().detach();
        world().removeSystem(physics_.get());
        physics_.reset();
        world().services().provide<AdNetworkApi>(nullptr);
        ShellTest::TearDown();
    }
    CountingNetworks networks;
    std::unique_ptr<PhysicsSystem> physics_;
};

struct Slide {
    float peakRoll = 0.0f;      // degrees, about the car's nose
    float peakSlip = 0.0f;      // degrees between the nose and the travel
    float airborne = 0.0f;      // seconds with any wheel off the road
    float finalTilt = 0.0f;     // degrees from upright at the end
    float conesMoved = 0.0f;    // metres the farthest-moved cone travelled
};

TEST_F(DriftSlideRollTest, AHandbrakeSlideUpTo60KmhKeepsTheCarOnItsWheels) {
    struct Case {
        float kmh;
        float steer;  // full lock right or left
        bool throughCones;
    };
    const Case cases[] = {{30, 1, false}, {40, 1, false}, {40, -1, false}, {50, 1, true},
                          {50, -1, true}, {60, 1, true},  {60, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kmh)) + " km/h, steering " + (c.steer > 0 ? "right" : "left"));
        prefs().setInt(GameConstants::SelectedMode, 1);
        ASSERT_TRUE(world().loadSceneNow(GameConstants::Driftplay));
        frames(60);
        GameObject* car = world().findWithTag("Player");
        ASSERT_NE(car, nullptr);
        auto* controller = car->getComponent<VehicleController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->appliedPreset(), 3);
        std::vector<std::pair<GameObject*, glm::vec3>> cones;
        for (int i = 0; i < 6; ++i)
            if (GameObject* cone = world().findPath("/DriftArena/Cone" + std::to_string(i)))
                cones.emplace_back(cone, cone->transform().position());
        ASSERT_EQ(cones.size(), 6u);

        // Full throttle from the start line up the arena, then a second of handbrake at full lock
        // and three seconds rolling on with the wheel straight.
        int guard = 0;
        while (controller->currentSpeed() < c.kmh && guard++ < 20 * 60) {
            controller->overrideCommand(DriveCommand{0.0f, 1.0f, 0.0f, false});
            frames(1);
        }
        Slide s;
        for (int i = 0; i < 4 * 60; ++i) {
            const bool handbrake = i < 60;
            controller->overrideCommand(DriveCommand{i < 120 ? c.steer : 0.0f, 0.0f, 0.0f, handbrake});
            frames(1);
            const glm::vec3 right = car->transform().right();
            s.peakRoll = std::max(s.peakRoll, std::fabs(std::asin(std::clamp(right.y, -1.0f, 1.0f))) * kRadToDeg);
            s.peakSlip = std::max(s.peakSlip, std::fabs(controller->slipAngle()));
            for (int w = 0; w < 4; ++w)
                if (!controller->wheel(w)->isGrounded()) {
                    s.airborne += 1.0f / 60.0f;
                    break;
                }
        }
        s.finalTilt = std::acos(std::clamp(car->transform().up().y, -1.0f, 1.0f)) * kRadToDeg;
        for (const auto& [cone, start] : cones)
            s.conesMoved = std::max(s.conesMoved, glm::distance(cone->transform().position(), start));

        EXPECT_GT(s.peakSlip, 30.0f) << "the tail must come round: this is a slide";
        EXPECT_LT(s.peakRoll, kMaxRollDegrees);
        EXPECT_EQ(s.airborne, 0.0f) << "seconds with a wheel off the road";
        EXPECT_LT(s.finalTilt, 3.0f);
        if (c.throughCones) EXPECT_GT(s.conesMoved, 1.0f) << "the slide knocks the cones aside";
    }
}

}  // namespace
}  // namespace zv::game::test

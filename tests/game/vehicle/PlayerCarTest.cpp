// The player car template as the levels use it: it stands on its four wheels at the right ride
// height, drives forward under throttle, steers, and its wheel meshes follow the wheel colliders.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicle/BrakeLights.h"
#include "packages/drive/VehicleController.h"
#include "tests/game/ScratchPrefsSupport.h"

namespace zv::game {
namespace {

class PlayerCarTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        log::setEchoToStderr(false);
        auto library = std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content");
        world_ = std::make_unique<World>(library);
        world_->services().provide<Input>(&input_);
        prefs_.give(*world_);
        physics_ = std::make_unique<PhysicsSystem>(*world_);
        world_->addSystem(physics_.get());
        auto& ground = world_->createObject("Ground");
        auto& box = ground.addComponent<BoxCollider>();
        box.size = {400, 1, 400};
        box.center = {0, -0.5f, 0};
        car_ = world_->instantiate("prefabs/vehicle/player_car.json", {0, 0.1f, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(car_, nullptr) << (log::lines().empty() ? "" : log::lines().back());
    }
    void TearDown() override {
        world_.reset();
        physics_.reset();
        log::setEchoToStderr(true);
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) world_->frame(1.0 / 60.0);
    }
    Input input_;  // the world's input, fresh for every test
    test::ScratchPrefs prefs_;  // and its saved state
    std::unique_ptr<World> world_;
    std::unique_ptr<PhysicsSystem> physics_;
    GameObject* car_ = nullptr;
};

TEST_F(PlayerCarTest, StandsOnItsWheelsAtRideHeight) {
    seconds(2.0f);
    auto* controller = car_->getComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(controller->wheel(i), nullptr);
        EXPECT_TRUE(controller->wheel(i)->isGrounded()) << i;
    }
    // The body's underside clears the road: the root settles a few centimetres from the ground.
    EXPECT_NEAR(car_->transform().position().y, 0.0f, 0.06f);
    EXPECT_LT(controller->currentSpeed(), 0.5f);
    // The rear-left wheel mesh sits where its collider's wheel is.
    GameObject* mesh = world_->findPath("/PlayerCar/Wheels/WheelRL");
    ASSERT_NE(mesh, nullptr);
    glm::vec3 p;
    glm::quat q;
    controller->wheel(2)->getWorldPose(p, q);
    EXPECT_LT(glm::distance(mesh->transform().position(), p), 1e-3f);
    EXPECT_NEAR(p.y, 0.33f, 0.05f);
}

// The city's ground is one 400 m box: the wheels must find it near its edges too.
TEST_F(PlayerCarTest, StandsOnTheGroundNearTheCitysEdges) {
    const glm::vec3 spots[] = {{170, 0.1f, 170}, {-175, 0.1f, 120}, {120, 0.1f, -178}};
    for (const glm::vec3& spot : spots) {
        SCOPED_TRACE(spot.x);
        GameObject* car = world_->instantiate("prefabs/vehicle/player_car.json", spot, glm::quat(1, 0, 0, 0));
        ASSERT_NE(car, nullptr);
        seconds(2.0f);
        auto* controller = car->getComponent<VehicleController>();
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(controller->wheel(i)->isGrounded()) << i;
        EXPECT_NEAR(car->transform().position().y, 0.0f, 0.06f);
        world_->destroy(*car, true);
    }
}

TEST_F(PlayerCarTest, DrivesAndSteersUnderThePlayersInput) {
    seconds(1.0f);
    input_.holdAxis("Vertical", 1.0f);
    seconds(4.0f);
    auto* controller = car_->getComponent<VehicleController>();
    EXPECT_GT(controller->currentSpeed(), 30.0f);
    EXPECT_GT(car_->transform().position().z, 15.0f);
    input_.holdAxis("Horizontal", 1.0f);
    seconds(1.5f);
    EXPECT_GT(controller->steerInput(), 0.5f);
    EXPECT_GT(car_->transform().position().x, 1.0f);  // right is +x
    EXPECT_LT(std::abs(car_->transform().eulerAngles().z - 0.0f), 20.0f);  // upright
}

// The brake lenses sit on the body renderer's sixth material: dim beside the tail lamps, bright
// while the car brakes (pedal, handbrake, or holding itself at a standstill), and only on this
// car's own copy of the material.
TEST_F(PlayerCarTest, BrakeLensesLightUpOnlyWhileBraking) {
    auto* controller = car_->getComponent<VehicleController>();
    auto* lights = car_->getComponentInChildren<BrakeLights>();
    ASSERT_NE(lights, nullptr);
    auto* body = world_->findPath("/PlayerCar/Body")->getComponent<MeshRenderer>();
    const auto shared = body->sharedMaterials()[5];
    struct Step {
        const char* name;
        DriveCommand command;
        bool lit;
    };
    const Step steps[] = {
        {"rolling off", {0.0f, 0.6f, 0.0f, false}, false},
        {"pedal", {0.0f, 0.0f, 1.0f, false}, true},
        {"light pedal", {0.0f, 0.0f, 0.3f, false}, true},
        {"throttle again", {0.0f, 0.8f, 0.0f, false}, false},
        {"coasting", {0.0f, 0.0f, 0.0f, false}, false},
        {"handbrake", {0.0f, 0.0f, 0.0f, true}, true},
        {"held at a standstill", {0.0f, 0.0f, 0.0f, false}, true},  // the car holds itself on the brake
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        const int frames = std::string(st.name) == "held at a standstill" ? 240 : 30;
        for (int i = 0; i < frames; ++i) {
            controller->overrideCommand(st.command);
            world_->frame(1.0 / 60.0);
        }
        EXPECT_EQ(lights->lit(), st.lit);
        const glm::vec4 glow = body->materials()[5]->getColor("_EmissionColor");
        EXPECT_EQ(glm::vec3(glow), st.lit ? lights->brakeEmission : lights->restEmission);
        EXPECT_GT(glm::vec3(body->materials()[4]->getColor("_EmissionColor")).r, 0.0f);  // the tail lamps glow throughout
    }
    EXPECT_EQ(glm::vec3(shared->getColor("_EmissionColor")), glm::vec3(0.08f, 0.0f, 0.0f));  // other cars keep theirs
}

}  // namespace
}  // namespace zv::game

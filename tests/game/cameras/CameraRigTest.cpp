// The orbit rigs frame by frame: limits, zoom, the swing behind the car, the UI guard, and the
// garage camera pulled in by a wall.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/input/InjectedInput.h"
#include "engine/input/Input.h"
#include "tests/game/GameBindingsSupport.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/UI.h"
#include "game/cameras/CameraMath.h"
#include "game/cameras/CameraOrbit.h"
#include "game/cameras/DragMouseOrbitDefault.h"
#include "game/cameras/GameplayCameraSwitch.h"

namespace zv::game {
namespace {

TEST(CameraMathTest, ClampAngleRemovesOneTurnEachWayThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {{-370, -80, 80, -10}, {370, -80, 80, 10}, {-800, -720, 720, -440}, {90, -80, 80, 80},
                          {-30, -20, 80, -20},   {45, -20, 80, 45},   {-400, -20, 80, -20},
                          {420, -20, 80, 60},    {30, -20, 80, 30}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360.0f);  // the short way round
    EXPECT_FLOAT_EQ(lerpClamped(0, 10, 2.0f), 10.0f);
}

class RigTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        log::setEchoToStderr(false);
        world_.services().provide<Input>(&input_);
        zv::game::test::useGameBindings(input_);
        car_ = &world_.createObject("Car");
        car_->setTag("Player");
        cam_ = &world_.createObject("Camera");
    }
    void TearDown() override {
        log::setEchoToStderr(true);
    }
    void frame() {
        input_.update(1.0f / 60.0f);
        world_.frame(1.0 / 60.0);
    }
    /// Moves the pointer by pixels (y down) with the primary button held or not.
    void drag(float dx, float dy, bool down = true) {
        pointer_ += glm::vec2(dx, dy);
        inject_.setPointer(pointer_.x, pointer_.y, down);
    }
    /// Turns the scroll wheel by whole notches (positive: away from the player, zooming in).
    void scroll(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.preciseY = static_cast<float>(notches);
        input_.handleEvent(e);
    }
    glm::vec2 pointer_{600, 300};
    Input input_;  // the world's input, fresh for every test
    World world_;
    GameObject* car_ = nullptr;
    GameObject* cam_ = nullptr;
    InjectedInput inject_{input_};
};

TEST_F(RigTest, OrbitPitchStopsAtItsLimitsAndZoomFollowsTheDistance) {
    auto& orbit = cam_->addComponent<CameraOrbit>();
    orbit.target = car_;
    drag(0, 0, false);
    frame();
    frame();
    for (int i = 0; i < 10; ++i) {
        drag(0, 30);  // pulling down tilts the view down
        frame();
    }
    EXPECT_FLOAT_EQ(orbit.yDeg, 80.0f);
    for (int i = 0; i < 20; ++i) {
        drag(0, -30);
        frame();
    }
    EXPECT_FLOAT_EQ(orbit.yDeg, -80.0f);
    drag(0, 0, false);
    frame();
    // Scrolling in takes a share of the distance in proportion to it: one unit of the wheel
    // axis (ten notches) in one frame.
    scroll(10);
    frame();
    EXPECT_NEAR(orbit.desiredDistance, 10.0f - 10.0f * 40.0f / 60.0f, 1e-3f);
    for (int i = 0; i < 5; ++i) {
        scroll(10);
        frame();
    }
    EXPECT_FLOAT_EQ(orbit.desiredDistance, 0.6f);
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_NEAR(orbit.currentDistance, 0.6f, 0.01f);  // eased towards it
}

TEST_F(RigTest, OrbitSwingsBehindTheCarWhileItIsDriven) {
    auto& orbit = cam_->addComponent<CameraOrbit>();
    orbit.target = car_;
    frame();
    car_->transform().setEulerAngles({0, 90, 0});
    input_.holdAxis("Horizontal", 1.0f);
    frame();
    EXPECT_NEAR(orbit.xDeg, 90.0f * 3.0f / 60.0f, 0.01f);
    for (int i = 0; i < 240; ++i) frame();
    EXPECT_NEAR(orbit.xDeg, 90.0f, 0.5f);
    // Behind the car (its nose points along +x): the camera sits on the -x side.
    EXPECT_LT(cam_->transform().position().x, -5.0f);
}

TEST_F(RigTest, OrbitIgnoresADragOverTheInterface) {
    auto& orbit = cam_->addComponent<CameraOrbit>();
    orbit.target = car_;
    auto& canvasObject = world_.createObject("Canvas");
    canvasObject.addComponent<ui::Canvas>();
    auto& panel = world_.createObject("Panel", &canvasObject);
    auto& rect = panel.addComponent<ui::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    panel.addComponent<ui::Image>();
    ui::EventSystem events;
    world_.services().provide(&events);
    frame();
    glm::vec3 before = cam_->transform().position();
    events.process(world_, {{640, 360}, true, true, false});
    pointer_ = {640, 360};
    drag(0, 0, false);
    frame();
    before = cam_->transform().position();
    events.process(world_, {{640, 360}, true, true, false});
    drag(50, 0);
    car_->transform().setPosition({3, 0, 3});
    frame();
    EXPECT_EQ(cam_->transform().position(), before);  // the whole frame is skipped
    EXPECT_FLOAT_EQ(orbit.xDeg, 0.0f);
    world_.services().provide<ui::EventSystem>(nullptr);  // the events go before the world
}

TEST_F(RigTest, GarageCameraFindsThePlayerZoomsAndIsPulledInByAWall) {
    PhysicsSystem physics(world_);
    world_.addSystem(&physics);
    auto& rig = cam_->addComponent<DragMouseOrbitDefault>();
    rig.Layermask = 1 << 3;
    frame();
    frame();
    EXPECT_EQ(rig.target.get(), car_);
    EXPECT_NEAR(glm::distance(cam_->transform().position(), car_->transform().position()), 5.0f, 1e-3f);
    scroll(-10);  // one unit of the wheel axis out: +5 m
    frame();
    EXPECT_FLOAT_EQ(rig.distance, 10.0f);
    // A wall 3 m behind the car, between it and the camera.
    glm::vec3 back = glm::normalize(cam_->transform().position() - car_->transform().position());
    auto& wall = world_.createObject("Wall");
    wall.setLayer(3);
    wall.transform().setPosition(car_->transform().position() + back * 3.0f);
    wall.transform().setRotation(glm::quatLookAt(back, glm::vec3(0, 1, 0)));
    wall.addComponent<BoxCollider>().size = {8, 8, 0.2f};
    frame();
    frame();
    EXPECT_LT(rig.distance, 3.0f);
    EXPECT_GE(rig.distance, 0.5f);
    float pulled = rig.distance;
    world_.destroy(wall, true);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FLOAT_EQ(rig.distance, pulled);  // stays in until the player zooms out
}

TEST_F(RigTest, ViewSwitchCyclesChaseCockpitTopDown) {
    auto& orbit = cam_->addComponent<CameraOrbit>();
    orbit.target = car_;
    auto& sw = cam_->addComponent<GameplayCameraSwitch>();
    sw.orbit = &orbit;
    car_->transform().setPosition({10, 0, 5});
    frame();
    sw.NextView();
    frame();
    EXPECT_FALSE(orbit.enabled());
    EXPECT_LT(glm::distance(cam_->transform().position(), car_->transform().transformPoint(sw.cockpitEye)), 1e-4f);
    sw.NextView();
    frame();
    EXPECT_NEAR(cam_->transform().position().y, sw.topDownHeight, 1e-4f);
    EXPECT_LT(cam_->transform().forward().y, -0.99f);  // looking straight down
    sw.NextView();
    EXPECT_EQ(sw.currentView(), GameplayCameraSwitch::Chase);
    EXPECT_TRUE(orbit.enabled());
}

}  // namespace
}  // namespace zv::game

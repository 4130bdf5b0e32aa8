// The car family's orbit camera and the mouse look: pitch limits, the smoothing that follows the
// unclamped pitch, zoom without bounds, start angles read back as 0..360, and what an unset car or
// a zero smoothing time does; the mouse look's tilt held within +-60 degrees.
#include <gtest/gtest.h>

#include "../vehicle/VehicleTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraMath.h"
#include "game/cameras/CarCameraControl.h"
#include "game/cameras/MouseLook2.h"
#include "game/vehicle/Car.h"

namespace zv::game::test {
namespace {

class CarCameraTest : public VehicleWorldTest {
protected:
    cameraControl& make(const glm::vec3& startEuler = {20, 30, 0}) {
        GameObject& carObject = world_->createObject("Car");
        car_ = &carObject.addComponent<car>();
        car_->setEnabled(false);  // only its controlled flag is read here
        target_ = &world_->createObject("Target");
        target_->transform().setPosition({3, 1, -2});
        GameObject& cam = world_->createObject("Main");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        cam.transform().setEulerAngles(startEuler);
        auto& c = cam.addComponent<cameraControl>();
        c.car1 = car_;
        c.target = target_;
        c.xSpeed = c.ySpeed = 1.0f;
        return c;
    }
    car* car_ = nullptr;
    GameObject* target_ = nullptr;
};

TEST_F(CarCameraTest, PitchStopsAtItsLimitsWhileTheSmoothedPitchFollowsTheUnclampedOne) {
    cameraControl& c = make();
    frames(90);
    EXPECT_NEAR(c.smoothedPitch(), 20.0f, 0.1f);
    // Pulling the pointer down hard for one frame: the wanted pitch is held at 80.
    input_.holdAxis("Mouse Y", -200.0f);
    frame();
    EXPECT_FLOAT_EQ(c.wantedPitch(), 80.0f);
    const float afterOne = c.smoothedPitch();
    input_.holdAxis("Mouse Y", 0.0f);
    frames(120);
    EXPECT_NEAR(c.smoothedPitch(), 80.0f, 0.1f);
    EXPECT_GT(afterOne, 20.0f);
    input_.holdAxis("Mouse Y", 500.0f);
    frames(2);
    EXPECT_FLOAT_EQ(c.wantedPitch(), -20.0f);
    // The camera stays distance metres from the target, looking at it.
    const Transform& t = Camera::main(*world_)->transform();
    EXPECT_NEAR(glm::distance(t.position(), target_->transform().position()), 5.0f, 1e-3f);
}

TEST_F(CarCameraTest, ZoomHasNoBoundsAndPassesTheTarget) {
    cameraControl& c = make();
    frame();
    input_.holdAxis("Mouse ScrollWheel", 30.0f);  // 3 m a frame
    frames(3);
    EXPECT_NEAR(c.distance, -4.0f, 1e-4f);
}

TEST_F(CarCameraTest, StartAnglesAreReadAsMinus180To180) {
    // Tilted 10 degrees up reads back as 350: it must start at -10, not be clamped to 80.
    cameraControl& c = make({-10, 300, 0});
    frame();
    EXPECT_NEAR(c.wantedPitch(), -10.0f, 1e-3f);
    EXPECT_NEAR(c.wantedYaw(), -60.0f, 1e-3f);
}

TEST_F(CarCameraTest, AnUnsetCarOrNoSmoothingTimeLeavesTheCameraWithOneLine) {
    struct Case {
        bool unsetCar;
        float smoothTime;
        const char* line;
    };
    const Case cases[] = {{true, 0.1f, "cameraControl: car1 or target is not set; the camera stays"},
                          {false, 0.0f, "cameraControl: smoothTime must be above 0; the camera stays"},
                          {false, -1.0f, "cameraControl: smoothTime must be above 0; the camera stays"}};
    for (const Case& k : cases) {
        log::clearHistory();
        cameraControl& c = make();
        if (k.unsetCar) c.car1 = nullptr;
        c.smoothTime = k.smoothTime;
        const glm::vec3 before = c.transform().position();
        input_.holdAxis("Mouse X", 5.0f);
        frames(10);
        EXPECT_EQ(c.transform().position(), before) << k.line;
        EXPECT_TRUE(std::isfinite(c.smoothedPitch()));
        EXPECT_EQ(logCount(k.line), 1) << k.line;
        input_.releaseAxis("Mouse X");
        world_->destroy(c.gameObject(), true);
    }
}

TEST_F(CarCameraTest, NothingMovesWhileTheCarIsNotControlled) {
    cameraControl& c = make();
    frames(5);
    car_->controlled = false;
    const glm::vec3 before = c.transform().position();
    input_.holdAxis("Mouse X", 5.0f);
    frames(10);
    EXPECT_EQ(c.transform().position(), before);
}

TEST_F(CarCameraTest, MouseLookTiltStopsAtSixtyAndComesBackAtOnce) {
    GameObject& o = world_->createObject("Look");
    auto& look = o.addComponent<MouseLook2>();
    inject_.setPointer(600, 300, true);
    input_.holdAxis("Mouse Y", 10.0f);  // 50 degrees a frame
    frames(5);
    EXPECT_FLOAT_EQ(look.rotationY, 60.0f);
    EXPECT_NEAR(eulerFromQuat(o.transform().localRotation()).x, 300.0f, 1e-3f);  // -60: looking up
    input_.holdAxis("Mouse Y", -1.0f);
    frame();
    EXPECT_FLOAT_EQ(look.rotationY, 55.0f);
    input_.holdAxis("Mouse Y", -100.0f);
    frame();
    EXPECT_FLOAT_EQ(look.rotationY, -60.0f);
    // Without the button held nothing turns.
    inject_.setPointer(600, 300, false);
    input_.holdAxis("Mouse Y", 10.0f);
    frames(3);
    EXPECT_FLOAT_EQ(look.rotationY, -60.0f);
}

TEST_F(CarCameraTest, MouseLookTurnOnlyLeavesPitchAndRoll) {
    GameObject& o = world_->createObject("Look");
    o.transform().setLocalEulerAngles({10, 0, 5});
    auto& look = o.addComponent<MouseLook2>();
    look.axes = RotationAxes::MouseX;
    inject_.setPointer(600, 300, true);
    input_.holdAxis("Mouse X", 2.0f);
    frames(3);
    const glm::vec3 up = o.transform().up();
    EXPECT_NEAR(glm::dot(up, quatFromEuler({10, 0, 5}) * glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(look.rotationY, 0.0f);
}

}  // namespace
}  // namespace zv::game::test

namespace zv::game::test {
namespace {

TEST(SmoothDampTest, ReachesTheTargetWithoutOvershootAndRefusesBadTimes) {
    float v = 0.0f, x = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        x = smoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    EXPECT_LE(highest, 10.0f);
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        v = 3.0f;
        EXPECT_FLOAT_EQ(smoothDamp(2.0f, 10.0f, v, bad, 1.0f / 60.0f), 2.0f) << bad;
        EXPECT_FLOAT_EQ(v, 0.0f);
    }
}

}  // namespace
}  // namespace zv::game::test

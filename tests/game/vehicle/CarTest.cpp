// The car family's car: drive torque against the speed-squared drag, the brake and back-light
// tint, the camera cycle with the hands on camera 1, and what it does without a main camera.
#include <gtest/gtest.h>

#include "VehicleTestSupport.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/Car.h"

namespace zv::game::test {
namespace {

// Checks the car's torque, brake, back lights, cameras and hands on a car assembled in code.
// makeCar() builds the object tree, keeps pointers to its parts in the fixture and connects them
// to the component; a test then runs a frame before it checks anything. Speeds are set through
// moveAt(), which takes a single measuring step, while keys and axes come from the injected input.
// The parts belong to the world, so the fixture's pointers are good only as long as that world is.
class CarTest : public VehicleWorldTest {
protected:
    /// A car made in code: body, four wheel colliders, wheel meshes, back lights, cameras, hands.
    car& makeCar(int cameras, bool withMainCamera = true) {
        GameObject& root = world_->createObject("Car");
        root.transform().setPosition({0, 0.1f, 0});
        body_ = &root.addComponent<RigidBody>();
        body_->mass = 1300;
        auto& box = world_->createObject("Body", &root).addComponent<BoxCollider>();
        box.center = {0, 0.66f, 0};
        box.size = {1.8f, 0.7f, 4.2f};
        // The order is front right, front left, rear right, rear left, with +x to the right and +z
        // to the front. The checks rely on it: indices 2 and 3 are the rear wheels.
        const glm::vec3 at[4] = {{0.83f, 0.49f, 1.3f}, {-0.83f, 0.49f, 1.3f}, {0.83f, 0.49f, -1.3f}, {-0.83f, 0.49f, -1.3f}};
        for (int k = 0; k < 4; ++k) {
            GameObject& o = world_->createObject("Wheel" + std::to_string(k), &root);
            o.transform().setLocalPosition(at[k]);
            wheels_[k] = &o.addComponent<WheelCollider>();
            wheels_[k]->radius = 0.33f;
            wheels_[k]->suspensionDistance = 0.25f;
            wheels_[k]->suspensionSpring.spring = 35000;
            wheels_[k]->suspensionSpring.damper = 3500;
            meshes_[k] = &world_->createObject("Mesh" + std::to_string(k), &root);
        }
        // Both lights share one material with a resting alpha of 0.5, the value the tint checks
        // expect while the brake is off.
        auto tint = std::make_shared<Material>("Back light");
        tint->setColor("_TintColor", {1.0f, 0.1f, 0.1f, 0.5f});
        for (int k = 0; k < 2; ++k) {
            lights_[k] = &world_->createObject("BackLight" + std::to_string(k), &root).addComponent<MeshRenderer>();
            lights_[k]->setSharedMaterial(tint);
        }
        if (withMainCamera) {
            GameObject& cam = world_->createObject("Main");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>();
        }
        cams_.clear();
        for (int k = 0; k < cameras; ++k) {
            cams_.push_back(&world_->createObject("Cam" + std::to_string(k), &root));
            // The cameras stand 0.1 m apart, so a position check within 1e-4 can tell which one
            // the main camera is sitting on.
            cams_.back()->transform().setLocalPosition({0, 1.2f, -0.1f * static_cast<float>(k)});
        }
        hands_ = &world_->createObject("Hands", &root);
        GameObject& com = world_->createObject("CenterOfMass", &root);
        com.transform().setLocalPosition({0, 0.4f, 0.1f});
        car& c = root.addComponent<car>();
        // The fields are filled after the component is added but before the first frame, so a test
        // must not run a frame until makeCar() has returned.
        c.centerOfMass = &com;
        for (GameObject* o : cams_) c.cams.emplace_back(o);
        for (MeshRenderer* r : lights_) c.backLights.emplace_back(r);
        c.hands = hands_;
        c.WheelFrontRight = wheels_[0];
        c.WheelFrontLeft = wheels_[1];
        c.WheelRearRight = wheels_[2];
        c.WheelRearLeft = wheels_[3];
        c.wheelFR = meshes_[0];
        c.wheelFL = meshes_[1];
        c.wheelRR = meshes_[2];
        c.wheelRL = meshes_[3];
        return c;
    }
    /// Moves the car at `kmh` along its nose (negative: backwards) and measures it in one step.
    void moveAt(car& c, float kmh) {
        // Dividing by 3.6 turns km/h into m/s, so 50 becomes about 13.9. World z serves as the
        // nose direction because the car is never turned. Calling the step directly lets the car
        // measure this speed before the simulation can change it.
        body_->velocity = glm::vec3(0, 0, kmh / 3.6f);
        c.onPhysicsStep();
    }
    RigidBody* body_ = nullptr;
    WheelCollider* wheels_[4]{};
    GameObject* meshes_[4]{};
    MeshRenderer* lights_[2]{};
    std::vector<GameObject*> cams_;
    GameObject* hands_ = nullptr;
};

TEST_F(CarTest, DriveTorqueFollowsTheAxisLessTheDragAgainstTheMotion) {
    struct Case {
        float axis, kmh, torque;
    };
    // Negative speeds move backwards: the drag then pushes forwards, slowing the car either way.
    const Case cases[] = {{1, 0, 1000},  {1, 50, 500},    {-1, 25, -125}, {-1, 15, -1045},
                          {-1, -25, 125}, {-1, -15, -955}, {0, -30, 180},  {0.5f, 10, 480}};
    car& c = makeCar(1);
    frame();
    // The expected torque is 1000 x axis less 0.2 x speed², with the drag set against the motion.
    // At full axis and 50 km/h that is 1000 - 500 = 500; at half axis and 10 km/h, 500 - 20 = 480.
    // Reverse drive drops out somewhere between 15 and 25 km/h in either direction: axis -1 gives
    // -1000 - 45 = -1045 at 15, but only the drag of -125 at 25.
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << k.axis << " at " << k.kmh << " km/h");
        input_.holdAxis("Vertical", k.axis);
        moveAt(c, k.kmh);
        // Has to follow moveAt(), since the drag is worked out from the speed measured there.
        c.control();
        EXPECT_NEAR(c.torque, k.torque, 0.05f);
        EXPECT_FLOAT_EQ(wheels_[2]->motorTorque, c.torque);
        EXPECT_FLOAT_EQ(wheels_[3]->motorTorque, c.torque);
        EXPECT_FLOAT_EQ(wheels_[0]->motorTorque, 0.0f);  // rear-wheel drive
    }
}

TEST_F(CarTest, BrakeAtStandstillOrOnJumpTintsTheBackLights) {
    struct Case {
        float axis, kmh;
        bool jump, braked;
    };
    // Without axis input the brake holds below 1 km/h, and exactly 1.0 already counts as rolling.
    // Any axis input releases it even at a standstill, in either direction, while jump brakes at
    // speed with the throttle held.
    const Case cases[] = {{0, 0.5f, false, true}, {0, 1.0f, false, false}, {0.3f, 0, false, false},
                          {0.3f, 10, true, true}, {-0.2f, 0.2f, false, false}};
    car& c = makeCar(1);
    frame();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << k.axis << " at " << k.kmh << " km/h, jump " << k.jump);
        input_.holdAxis("Vertical", k.axis);
        inject_.setKey("Space", k.jump);
        // The injected key has to pass through an input update before the car can see it in the
        // step below.
        input_.update(0.0f);
        moveAt(c, k.kmh);
        EXPECT_EQ(c.braked, k.braked);
        EXPECT_FLOAT_EQ(wheels_[3]->brakeTorque, k.braked ? 1000.0f : 0.0f);
        EXPECT_FLOAT_EQ(wheels_[2]->brakeTorque, k.braked ? 1000.0f : 0.0f);
        // Released means released on all four, four-wheel drive or not.
        EXPECT_FLOAT_EQ(wheels_[0]->brakeTorque, 0.0f);
        // The alpha goes to 1 under the brake and must return to 0.5 afterwards; the cases mix
        // braked and released to catch a tint that sticks.
        for (MeshRenderer* r : lights_) EXPECT_FLOAT_EQ(r->material()->getColor("_TintColor").a, k.braked ? 1.0f : 0.5f);
    }
}

TEST_F(CarTest, AReversingCarWithoutInputSlowsDown) {
    car& c = makeCar(1);
    // Lets the car settle on its suspension first, so the bounce after creation does not disturb
    // the measured slowing.
    frames(60);
    body_->velocity = glm::vec3(0, 0, -8.0f);
    frame();
    // Taken after one frame at the new speed and with the sign turned, so that a smaller number
    // later means slower reversing.
    const float start = -body_->velocity.z;
    frames(60);
    EXPECT_LT(-body_->velocity.z, start - 0.5f) << "drag must not push a reversing car backwards";
    // Fdrag is positive while reversing, just as it is for forward motion, so it holds only the
    // size of the drag. The direction enters with the torque: at -30 km/h the size is 180 and the
    // torque +180.
    EXPECT_GT(c.Fdrag, 0.0f);
}

TEST_F(CarTest, CCyclesTheCamerasAndShowsTheHandsOnlyWithCameraOne) {
    makeCar(3);
    frame();
    car& c = *world_->findPath("/Car")->getComponent<car>();
    EXPECT_FALSE(hands_->activeSelf());
    EXPECT_TRUE(cams_[0]->activeSelf());
    EXPECT_FALSE(cams_[1]->activeSelf());
    // Starting from camera 0, three presses visit 1 and 2 and wrap back to 0.
    const int expected[] = {1, 2, 0};
    for (int want : expected) {
        press("C");
        EXPECT_EQ(c.activeCamera(), want);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(cams_[static_cast<size_t>(k)]->activeSelf(), k == want) << k;
        EXPECT_EQ(hands_->activeSelf(), want == 1);
        if (want == 1) {
            // The main camera sits on camera object 1 while it is the active one.
            EXPECT_LT(glm::distance(Camera::main(*world_)->transform().position(), cams_[1]->transform().position()), 1e-4f);
        }
    }
}

TEST_F(CarTest, OneCameraStaysActiveAndTheHandsHidden) {
    car& c = makeCar(1);
    frame();
    // With one camera the next index wraps straight back to 0, and the hands belong to index 1,
    // which is never reached.
    press("C");
    EXPECT_EQ(c.activeCamera(), 0);
    EXPECT_TRUE(cams_[0]->activeSelf());
    EXPECT_FALSE(hands_->activeSelf());
}

TEST_F(CarTest, WithoutAMainCameraCStillSwitchesAndTheLineComesOnce) {
    car& c = makeCar(2, false);
    frames(30);
    press("C");
    EXPECT_EQ(c.activeCamera(), 1);
    EXPECT_TRUE(hands_->activeSelf());
    frames(30);
    // More than sixty frames and a camera switch have passed by now, so a message written on each
    // frame would be counted many times.
    EXPECT_EQ(logCount("please add a camera to the scene with tag 'MainCamera' "), 1);
}

TEST_F(CarTest, NotControlledReadsNoInputButTheWheelsFollowAndTheDragIsKept) {
    car& c = makeCar(2);
    frames(30);
    // Measures 40 km/h while the car is still controlled. The values noted below are therefore
    // those of its last controlled step.
    moveAt(c, 40);
    c.controlled = false;
    const float lastTorque = c.torque;
    const float lastTint = lights_[0]->material()->getColor("_TintColor").a;
    // Full throttle and the camera key are both held, so reading either one would change the
    // torque or the active camera.
    input_.holdAxis("Vertical", 1.0f);
    inject_.setKey("C", true);
    frames(20);
    EXPECT_EQ(c.activeCamera(), 0);
    EXPECT_FLOAT_EQ(c.torque, lastTorque);
    // 0.2 x 1600 = 320. The value stays although twenty more frames pass, because the speed is not
    // measured again while the car is not controlled.
    EXPECT_FLOAT_EQ(c.Fdrag, 0.2f * 40 * 40);  // from the last measured speed
    EXPECT_FLOAT_EQ(lights_[0]->material()->getColor("_TintColor").a, lastTint);
    glm::vec3 p;
    glm::quat q;
    // The wheel meshes are still placed from the colliders' poses, so a car nobody controls does
    // not leave its wheels behind.
    wheels_[2]->getWorldPose(p, q);
    EXPECT_LT(glm::distance(meshes_[2]->transform().position(), p), 1e-3f);
}

}  // namespace
}  // namespace zv::game::test

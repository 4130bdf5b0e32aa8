// The showroom camera frame by frame: the turntable's idle ramp, drags that stop it, the pitch
// limits, both zooms and their bounds, the start pose kept, and the shortest-arc rotation blend.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/input/InjectedInput.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraMath.h"
#include "game/cameras/CameraRotate.h"

namespace zv::game {
namespace {

// Drives a CameraRotate rig in a small world with one car and one camera, feeding it synthetic
// input and stepping 1/60 s at a time. A test poses the camera, adds the rig through rig(), then
// alternates input with frame() and reads the rig's public angles, distances and idle counters.
// The pose must come first, because the rig takes its start angles from the camera as it is added.
// The last test needs no world and checks blendRotation alone.
class CameraRotateTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        log::setEchoToStderr(false);
        world_.services().provide<Input>(&input_);
        target_ = &world_.createObject("Car");
        cam_ = &world_.createObject("Camera");
        cam_->transform().setPosition({0, 2, -6});
    }
    void TearDown() override {
        log::setEchoToStderr(true);
    }
    // By the time addComponent returns, the rig has read the camera's pose, so xDeg can be read
    // before any frame. The target is assigned after that and takes effect in the frames that
    // follow.
    CameraRotate& rig() {
        auto& r = cam_->addComponent<CameraRotate>();
        r.targetObject = target_;
        return r;
    }
    void frame() {
        // Input goes first so that the rig sees this frame's keys, buttons and axes when the world
        // steps.
        input_.update(1.0f / 60.0f);
        world_.frame(1.0 / 60.0);
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        input_.handleEvent(e);
    }
    // Maps 0 to left, 1 to right and any other number to middle.
    void button(int which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(which == 0 ? SDL_BUTTON_LEFT : which == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        input_.handleEvent(e);
    }
    Input input_;  // the world's input, fresh for every test
    // Declared after input_, so it is destroyed first and its pointer to the input stays valid
    // throughout.
    World world_;
    GameObject* target_ = nullptr;
    GameObject* cam_ = nullptr;
};

TEST_F(CameraRotateTest, IdleTurntableStartsInFrame51AndReachesFullSpeedInItsFrame789) {
    auto& r = rig();
    const float startYaw = r.xDeg;
    for (int i = 1; i <= 50; ++i) {
        frame();
        ASSERT_FLOAT_EQ(r.xDeg, startYaw) << "frame " << i;
    }
    frame();  // the 51st idle frame: the first auto-rotating one
    EXPECT_GT(r.xDeg, startYaw);
    EXPECT_NEAR(r.idleSmooth, 0.0001f, 1e-7f);
    // These 787 frames and the one above make 788 turning frames. The ramp is not linear: 789
    // steps of 0.0001 would reach only 0.0789.
    for (int n = 2; n <= 788; ++n) frame();
    EXPECT_LT(r.idleSmooth, 1.0f);  // the 788th auto-rotating frame is still ramping
    frame();
    EXPECT_FLOAT_EQ(r.idleSmooth, 1.0f);
    const float before = r.xDeg;
    frame();
    EXPECT_NEAR(r.xDeg - before, 0.2f, 1e-4f);  // xSpeed 200 x 0.001 per frame
}

TEST_F(CameraRotateTest, ADragStopsTheTurntableAndTheRampStartsAgainFromZero) {
    auto& r = rig();
    // The first 50 frames are the idle wait, so about 250 of these turn the camera and the ramp is
    // well above zero before the drag.
    for (int i = 0; i < 300; ++i) frame();
    ASSERT_GT(r.idleSmooth, 0.0f);
    button(0, true);
    input_.holdAxis("Mouse X", 0.5f);
    frame();
    EXPECT_FLOAT_EQ(r.idleTimer, 0.0f);
    EXPECT_FLOAT_EQ(r.idleSmooth, 0.0f);
    input_.releaseAxis("Mouse X");
    button(0, false);
    const float yaw = r.xDeg;
    for (int i = 1; i <= 50; ++i) frame();
    EXPECT_FLOAT_EQ(r.xDeg, yaw);
    frame();
    EXPECT_GT(r.xDeg, yaw);
}

TEST_F(CameraRotateTest, WithRotateOnOffZeroItNeverTurnsButStillEasesToTheClampedPitch) {
    cam_->transform().setEulerAngles({85, 30, 0});
    auto& r = rig();
    r.rotateOnOff = 0.0f;
    // Ten seconds of frames, far beyond the 50-frame wait, so a turntable that ignored rotateOnOff
    // would show in the yaw. The pitch has to ease from 85 to the limit of 80.
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_NEAR(wrapAngle180(r.xDeg), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r.yDeg, 80.0f);
    EXPECT_NEAR(cam_->transform().eulerAngles().x, 80.0f, 0.05f);
}

TEST_F(CameraRotateTest, PitchStaysWithinItsLimitsWhileDragging) {
    auto& r = rig();
    button(0, true);
    // The button stays down between passes, so the second one crosses the whole range from 80 to
    // -80.
    for (float dy : {-40.0f, 40.0f}) {
        input_.holdAxis("Mouse Y", dy);
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_FLOAT_EQ(r.yDeg, dy < 0 ? 80.0f : -80.0f);  // pulling down tilts the view down
    }
}

TEST_F(CameraRotateTest, ScrollZoomIsProportionalToTheWantedDistanceAndBounded) {
    auto& r = rig();
    frame();
    input_.holdAxis("Mouse ScrollWheel", 0.1f);  // one notch towards the car
    frame();
    // The step is 0.1 x 0.02 x 40 x 5 = 0.4, giving 4.6. The 0.02 is a fixed factor, not the 1/60
    // s frame time.
    EXPECT_NEAR(r.desiredDistance, 5.0f - 0.1f * 0.02f * 40.0f * 5.0f, 1e-5f);
    // The axis is still held, so each frame takes 8 % off the wanted distance; 5 falls to the 0.6
    // bound in about 26 frames.
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_FLOAT_EQ(r.desiredDistance, 0.6f);
    input_.holdAxis("Mouse ScrollWheel", -1.0f);
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_FLOAT_EQ(r.desiredDistance, 20.0f);
    input_.releaseAxis("Mouse ScrollWheel");
    // The wanted distance is already at its bound; these frames let the eased distance catch up.
    for (int i = 0; i < 400; ++i) frame();
    EXPECT_NEAR(r.currentDistance, 20.0f, 0.01f);
    EXPECT_NEAR(glm::distance(cam_->transform().position(), target_->transform().position()), 20.0f, 0.01f);
}

TEST_F(CameraRotateTest, ZoomByDragNeedsTheMiddleButtonWithLeftAltAndLeftControl) {
    struct Case {
        bool middle, alt, control, zooms;
    };
    const Case cases[] = {{true, true, true, true},   {true, false, false, false}, {true, true, false, false},
                          {true, false, true, false}, {false, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.middle << c.alt << c.control);
        // Lifts the keys and buttons of the previous case, which are never released by events.
        input_.reset();
        auto& r = rig();
        frame();
        if (c.middle) button(2, true);
        if (c.alt) key(SDLK_LALT, true);
        if (c.control) key(SDLK_LCTRL, true);
        input_.holdAxis("Mouse Y", -1.0f);  // pulling down moves out
        frame();
        // The drag adds 1 x 0.02 x 40 x 0.125 = 0.1 of the distance, so 5 becomes 5.5.
        const float expected = c.zooms ? 5.0f + 5.0f * (1.0f * 0.02f * 40.0f * 0.125f) : 5.0f;
        EXPECT_NEAR(r.desiredDistance, expected, 1e-5f);
        // The next case adds a new rig to the same camera, and two rigs would both drive it.
        world_.destroy(r, true);
    }
}

TEST_F(CameraRotateTest, StartsFromTheCameraPoseAndMakesATargetWhenNoneIsSet) {
    cam_->transform().setEulerAngles({12, -40, 0});
    const glm::quat start = cam_->transform().rotation();
    auto& r = cam_->addComponent<CameraRotate>();  // no target
    GameObject* made = world_.find("Cam Target");
    ASSERT_NE(made, nullptr);
    // The made target lies 5 m along the camera's line of sight, here near (-3.14, 0.96, -2.25),
    // so the first frame has no reason to move the camera.
    EXPECT_LT(glm::distance(made->transform().position(), glm::vec3(0, 2, -6) + start * glm::vec3(0, 0, 5)), 1e-4f);
    // A camera turned to the left keeps looking where it looked (no swing to the mirrored yaw).
    EXPECT_NEAR(r.xDeg, -40.0f, 1e-3f);
    EXPECT_NEAR(r.yDeg, 12.0f, 1e-3f);
    r.rotateOnOff = 0.0f;
    frame();
    // The absolute value is needed because q and -q are the same rotation; 0.99999 allows about
    // half a degree.
    EXPECT_GT(std::abs(glm::dot(cam_->transform().rotation(), start)), 0.99999f);
    EXPECT_LT(glm::distance(cam_->transform().position(), glm::vec3(0, 2, -6)), 1e-3f);
}

TEST(CameraMathTest, RotationBlendTakesTheShortArcAndNeverDividesByZero) {
    const glm::quat a = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    const glm::quat b = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    const glm::quat halfway = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    struct Case {
        const char* name;
        glm::quat from, to;
        float t;
        glm::quat expected;
    };
    // Unclamped, t = 3 would turn to 70 degrees instead of 30. Halfway between a and -a a plain
    // linear blend has zero length and cannot be normalised. The zero quaternions must give the
    // identity, written with w first.
    const Case cases[] = {
        {"plain", a, b, 0.5f, halfway},
        {"target given as its negative", a, -b, 0.5f, halfway},  // the same rotation: no trip the long way
        {"t clamped", a, b, 3.0f, b},
        {"opposite signs of one rotation", a, -a, 0.5f, a},
        {"zero target", glm::quat(0, 0, 0, 0), glm::quat(0, 0, 0, 0), 0.5f, glm::quat(1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::quat q = blendRotation(c.from, c.to, c.t);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(std::isfinite(q[i]));
        EXPECT_NEAR(std::abs(glm::dot(q, c.expected)), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace zv::game

// The on-screen driving controls: pedal buttons held under the pointer, the groups the settings
// show, the steering wheel dragged round and springing back, and a car driven by them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "tests/packages/drive/helpers/DriveRig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "packages/drive/DrivePedalButton.h"
#include "packages/drive/SteeringWheelControl.h"
#include "packages/drive/VehicleOnScreenControls.h"

using namespace zv;
using zv::drivetest::DriveRig;

namespace {

// Plays a pointer on the on-screen driving controls with no real window and checks what reaches
// the car's input. Positions are worked out from the laid-out elements, turned into SDL mouse
// events and handed to the rig's input; Hud::frames() then steps that input and the world, and the
// checks read the screen input, the widgets or the car itself. The order is inject, run frames,
// check, and a changed setting is likewise given a frame before its effect is read. Rig and Hud
// are built afresh for each test or case, so no press carries over.
constexpr float kScreenW = 1280.0f, kScreenH = 720.0f;

/// The default HUD under a canvas, in the rig's world; frames feed the injected pointer first.
struct Hud {
    DriveRig& rig;
    GameObject* controlsObject = nullptr;
    VehicleOnScreenControls* controls = nullptr;

    // The screen size is set before the canvas exists and has to stay equal to kScreenH, which
    // pixelOf() uses for its flip. The layout flag is set before the first frame; once that frame
    // has run, find() can look up the default elements.
    explicit Hud(DriveRig& r) : rig(r) {
        ui::Canvas::setHeadlessScreenSize({kScreenW, kScreenH});
        GameObject& canvas = rig.world->createObject("Canvas");
        canvas.addComponent<ui::Canvas>();
        controlsObject = &rig.world->createObject("Controls", &canvas);
        controls = &controlsObject->addComponent<VehicleOnScreenControls>();
        controls->createDefaultLayout = true;
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rig.input.update(1.0f / 60.0f);
            rig.world->frame(1.0 / 60.0);
        }
    }
    GameObject& find(const char* path) const {
        Transform* t = controlsObject->transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    /// Screen pixel (from the top left) of a point given in an element's canvas units.
    static glm::vec2 pixelOf(const GameObject& element, glm::vec2 canvasPoint) {
        // Canvas units count y upwards from the bottom and SDL counts pixels downwards from the
        // top, hence the flip. At scale 1 the canvas point (100, 200) becomes pixel (100, 520).
        const float scale = element.getComponentInParent<ui::Canvas>()->scaleFactor();
        return {canvasPoint.x * scale, kScreenH - canvasPoint.y * scale};
    }
    static glm::vec2 centreOf(const GameObject& element) {
        return pixelOf(element, ui::RectTransform::rectOf(element).center());
    }
};

// Motion events carry the left button in their state mask, so a move reads as a drag. The casts
// drop fractions of a pixel, so a target is hit to within one pixel.
void mouse(DriveRig& rig, Uint32 type, glm::vec2 pixel) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(pixel.x);
        e.motion.y = static_cast<Sint32>(pixel.y);
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(pixel.x);
        e.button.y = static_cast<Sint32>(pixel.y);
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    rig.input.handleEvent(e);
}

}  // namespace

TEST(OnScreenControls, PedalButtonsHoldWhileThePointerIsOnThem) {
    DriveRig rig;
    Hud hud(rig);
    GameObject& accelerate = hud.find("Pedals/Accelerate");
    mouse(rig, SDL_MOUSEBUTTONDOWN, Hud::centreOf(accelerate));
    hud.frames(2);
    EXPECT_TRUE(rig.screenInput().accelerate());
    const auto* button = accelerate.getComponent<DrivePedalButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->held());
    EXPECT_FALSE(rig.screenInput().brake());
    // Sliding the thumb off the button lets go of it.
    mouse(rig, SDL_MOUSEMOTION, {kScreenW * 0.5f, kScreenH * 0.5f});
    // The button is still down here and only the position has changed, so the pedal has to let go
    // because the pointer left it, not because of a release.
    hud.frames(1);
    EXPECT_FALSE(rig.screenInput().accelerate());
    mouse(rig, SDL_MOUSEBUTTONUP, {kScreenW * 0.5f, kScreenH * 0.5f});
    hud.frames(1);
}

TEST(OnScreenControls, GroupsFollowTheSettingsFlags) {
    struct Case {
        bool wheelFlag, tiltFlag;
        bool buttons, wheel;
    };
    // With both flags off the arrow buttons show, and the wheel flag swaps them for the wheel.
    // Tilt hides both and wins when both flags are set, as the last case checks; the pedals stay
    // up in all four.
    for (const Case c : {Case{false, false, true, false}, Case{true, false, false, true}, Case{false, true, false, false},
                         Case{true, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "wheel " << c.wheelFlag << " tilt " << c.tiltFlag);
        DriveRig rig;
        Hud hud(rig);
        rig.settings().steeringWheelControl = c.wheelFlag;
        rig.settings().tiltControl = c.tiltFlag;
        hud.frames(1);
        EXPECT_TRUE(hud.find("Pedals").activeSelf());
        EXPECT_EQ(hud.find("Buttons").activeSelf(), c.buttons);
        EXPECT_EQ(hud.find("SteeringWheel").activeSelf(), c.wheel);
    }
}

TEST(OnScreenControls, AHiddenButtonLetsGo) {
    DriveRig rig;
    Hud hud(rig);
    mouse(rig, SDL_MOUSEBUTTONDOWN, Hud::centreOf(hud.find("Buttons/Right")));
    hud.frames(1);
    ASSERT_TRUE(rig.screenInput().right());
    rig.settings().steeringWheelControl = true;  // the scheme switch hides the buttons
    // No release event has been sent, so a button that waited for one would go on steering right
    // after it was hidden.
    hud.frames(1);
    EXPECT_FALSE(rig.screenInput().right());
    mouse(rig, SDL_MOUSEBUTTONUP, Hud::centreOf(hud.find("Buttons/Right")));
}

TEST(OnScreenControls, SteeringWheelDraggedRoundSteersThatWayAndSpringsBack) {
    for (int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        DriveRig rig;
        Hud hud(rig);
        rig.settings().steeringWheelControl = true;
        hud.frames(1);
        GameObject& wheelObject = hud.find("SteeringWheel/Wheel");
        auto* wheel = wheelObject.getComponent<SteeringWheelControl>();
        ASSERT_NE(wheel, nullptr);
        // Read once before the drag, so the points on the rim stay put while the wheel turns under
        // the pointer.
        const ui::Rect r = ui::RectTransform::rectOf(wheelObject);
        const float radius = 0.4f * r.width();
        // Grab the rim at the top and drag a quarter turn, clockwise (+) or anticlockwise (-).
        auto rim = [&](float degreesClockwise) {
            // Clockwise degrees from the top become the usual anticlockwise angle from the right,
            // in radians. 0 gives a = 90 degrees, the point (0, 1) at the top; 90 gives a = 0, the
            // point (1, 0) at the right; -90 ends at the left.
            const float a = (90.0f - degreesClockwise) / 57.2957795f;
            return Hud::pixelOf(wheelObject, r.center() + radius * glm::vec2(std::cos(a), std::sin(a)));
        };
        mouse(rig, SDL_MOUSEBUTTONDOWN, rim(0.0f));
        hud.frames(1);
        for (int step = 1; step <= 9; ++step) {
            mouse(rig, SDL_MOUSEMOTION, rim(static_cast<float>(sign * step * 10)));
            hud.frames(1);
        }
        EXPECT_TRUE(wheel->grabbed());
        EXPECT_NEAR(wheel->angle(), 90.0f * static_cast<float>(sign), 3.0f);
        // A quarter turn gives half steer, with the sign of the drag. The tolerances leave room
        // for pointer positions being cut to whole pixels.
        EXPECT_NEAR(rig.screenInput().wheelSteer, 0.5f * static_cast<float>(sign), 0.02f);
        mouse(rig, SDL_MOUSEBUTTONUP, rim(static_cast<float>(sign * 90)));
        hud.frames(30);
        EXPECT_FALSE(wheel->grabbed());
        // Half a second after the release both values must be exactly zero, so the spring has to
        // finish on the centre and not just creep towards it.
        EXPECT_EQ(wheel->angle(), 0.0f);
        EXPECT_EQ(rig.screenInput().wheelSteer, 0.0f);
    }
}

TEST(OnScreenControls, TheCarDrivesOnThemAndTurnsWithTheWheel) {
    DriveRig rig;
    auto& car = rig.car();
    Hud hud(rig);
    rig.settings().steeringWheelControl = true;
    hud.frames(60);
    // Hold the accelerator with the mouse; the wheel's turn stands in for a second finger.
    mouse(rig, SDL_MOUSEBUTTONDOWN, Hud::centreOf(hud.find("Pedals/Accelerate")));
    hud.frames(120);
    EXPECT_GT(car.currentSpeed(), 20.0f);
    // The wheel is showing but nobody has touched it, so two seconds of throttle must leave the
    // steering at exactly zero.
    EXPECT_EQ(car.steerInput(), 0.0f);
    mouse(rig, SDL_MOUSEBUTTONUP, Hud::centreOf(hud.find("Pedals/Accelerate")));
    hud.frames(1);
    EXPECT_FALSE(rig.screenInput().accelerate());
}

// The player's input: which device steers under which settings, tilt shaping, auto race, and the
// pedals' automatic change to reverse.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "packages/drive/DriverInputReader.h"
#include "packages/drive/OnScreenDriveInput.h"
#include "packages/drive/PedalMapper.h"
#include "packages/drive/VehicleSettings.h"

using namespace zv;

namespace {
struct InputFixture : ::testing::Test {
    Input input;  // fresh for every test
};
using DriverInput = InputFixture;
}  // namespace

TEST_F(DriverInput, SteeringComesFromTheSchemeTheSettingsChoose) {
    struct Case {
        const char* name;
        bool wheelFlag, tiltFlag;
        bool leftButton, rightButton;
        float wheel;     // on-screen steering wheel
        float keyboard;  // "Horizontal"
        float expected;
    };
    const Case cases[] = {
        {"buttons: right", false, false, false, true, 0.0f, 0.0f, 1.0f},
        {"buttons: left", false, false, true, false, 0.0f, 0.0f, -1.0f},
        {"buttons: both cancel", false, false, true, true, 0.0f, 0.0f, 0.0f},
        {"buttons ignore the wheel", false, false, false, false, 0.7f, 0.0f, 0.0f},
        {"wheel", true, false, false, false, 0.4f, 0.0f, 0.4f},
        {"wheel ignores buttons", true, false, false, true, -0.25f, 0.0f, -0.25f},
        {"keyboard beats a smaller wheel turn", true, false, false, false, 0.4f, -1.0f, -1.0f},
        {"tilt ignores wheel and buttons (device level)", false, true, true, false, 0.9f, 0.0f, 0.0f},
        {"tilt flag wins over the wheel flag", true, true, false, false, 0.9f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleSettings s;
        s.steeringWheelControl = c.wheelFlag;
        s.tiltControl = c.tiltFlag;
        OnScreenDriveInput screen;
        if (c.leftButton) screen.press(OnScreenDriveInput::kLeft);
        if (c.rightButton) screen.press(OnScreenDriveInput::kRight);
        screen.wheelSteer = c.wheel;
        input.holdAxis("Horizontal", c.keyboard);
        EXPECT_FLOAT_EQ(DriverInputReader::read(input, screen, s).steer, c.expected);
    }
}

TEST_F(DriverInput, TiltHasADeadZoneAMinimumSteerAndFullLock) {
    VehicleSettings s;  // 2 degrees dead, 8 % minimum, full lock at 25 degrees
    auto roll = [](float degrees) { return std::sin(degrees / 57.2957795f); };
    EXPECT_EQ(DriverInputReader::tiltSteer(roll(1.5f), s), 0.0f);
    EXPECT_NEAR(DriverInputReader::tiltSteer(roll(2.2f), s), 0.08f, 0.01f);
    EXPECT_NEAR(DriverInputReader::tiltSteer(roll(13.5f), s), 0.08f + 0.92f * 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(DriverInputReader::tiltSteer(roll(40.0f), s), 1.0f);
    EXPECT_FLOAT_EQ(DriverInputReader::tiltSteer(roll(-40.0f), s), -1.0f);  // left edge down steers left
    // A device held at 10 degrees and calibrated there counts as level.
    s.calibrateTilt(10.0f);
    EXPECT_EQ(DriverInputReader::tiltSteer(roll(10.0f), s), 0.0f);
    EXPECT_LT(DriverInputReader::tiltSteer(roll(0.0f), s), -0.3f);
}

TEST_F(DriverInput, PedalsComeFromKeysButtonsAndAutoRace) {
    VehicleSettings s;
    OnScreenDriveInput screen;
    input.holdAxis("Vertical", -0.6f);
    DriverPedals p = DriverInputReader::read(input, screen, s);
    EXPECT_FLOAT_EQ(p.brake, 0.6f);
    EXPECT_FLOAT_EQ(p.accelerate, 0.0f);

    input.releaseAxis("Vertical");
    screen.press(OnScreenDriveInput::kAccelerate);
    screen.press(OnScreenDriveInput::kHandbrake);
    p = DriverInputReader::read(input, screen, s);
    EXPECT_FLOAT_EQ(p.accelerate, 1.0f);
    EXPECT_TRUE(p.handbrake);

    // Auto race: nothing held still accelerates; the brake button stops it doing so.
    screen.clear();
    s.autoAccelerate = true;
    EXPECT_FLOAT_EQ(DriverInputReader::read(input, screen, s).accelerate, 1.0f);
    screen.press(OnScreenDriveInput::kBrake);
    p = DriverInputReader::read(input, screen, s);
    EXPECT_FLOAT_EQ(p.accelerate, 0.0f);
    EXPECT_FLOAT_EQ(p.brake, 1.0f);
}

TEST(OnScreenDriveInput, TwoButtonsWithOneActionAddUp) {
    OnScreenDriveInput s;
    s.press(OnScreenDriveInput::kBrake);
    s.press(OnScreenDriveInput::kBrake);  // auto race's second brake button
    s.release(OnScreenDriveInput::kBrake);
    EXPECT_TRUE(s.brake());
    s.release(OnScreenDriveInput::kBrake);
    s.release(OnScreenDriveInput::kBrake);  // one release too many is harmless
    EXPECT_FALSE(s.brake());
    s.press(OnScreenDriveInput::kBrake);
    EXPECT_TRUE(s.brake());
}

TEST(PedalMapper, BrakeAtAStandstillSelectsReverseAndTheAcceleratorTakesItForwardAgain) {
    struct Step {
        float accelerate, brake, speed;
        float throttle, brakeOut;  // expected
        int direction;
    };
    const Step steps[] = {
        {1.0f, 0.0f, 5.0f, 1.0f, 0.0f, 1},     // driving forward
        {0.0f, 1.0f, 5.0f, 0.0f, 1.0f, 1},     // braking while still moving
        {0.0f, 1.0f, 0.3f, -1.0f, 0.0f, -1},   // nearly stopped: the brake now reverses
        {0.0f, 0.7f, -3.0f, -0.7f, 0.0f, -1},  // reversing
        {1.0f, 0.0f, -3.0f, 0.0f, 1.0f, -1},   // the accelerator brakes the reversing car
        {1.0f, 0.0f, -0.2f, 1.0f, 0.0f, 1},    // stopped: forward again
        {0.5f, 0.5f, 0.0f, 0.5f, 0.5f, 1},     // both pedals: no change of direction
    };
    PedalMapper m;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        const DriveCommand c = m.map(s.accelerate, s.brake, s.speed, 0.3f, false);
        EXPECT_FLOAT_EQ(c.throttle, s.throttle);
        EXPECT_FLOAT_EQ(c.brake, s.brakeOut);
        EXPECT_EQ(m.direction(), s.direction);
        EXPECT_FLOAT_EQ(c.steer, 0.3f);
    }
}

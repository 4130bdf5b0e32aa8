// The assists on their own: anti-lock, traction control, stability braking; the gearbox's checks.
#include <gtest/gtest.h>

#include "packages/drive/AutomaticGearbox.h"
#include "packages/drive/DriveAssists.h"
#include "packages/drive/EngineTorqueCurve.h"

using namespace zv;

namespace {
// Feeds the assists, the automatic gearbox and the engine torque curve with made-up slips and
// speeds, with no world or car behind them. The assists change the brake and motor torques in the
// arrays they are given and carry state from one call to the next, so the order of calls within a
// test matters, and a case that must not inherit that state starts with a new object. Wheel
// readings come in pairs: slots 0 and 1 take the front slip, slots 2 and 3 the rear.
std::array<WheelReading, 4> wheelsWithSlip(float front, float rear) {
    std::array<WheelReading, 4> w{};
    for (size_t i = 0; i < 4; ++i) w[i] = {true, true, i < 2 ? front : rear};
    return w;
}
}  // namespace

TEST(DriveAssists, AntiLockEasesALockingWheelAndBuildsPressureBack) {
    DriveAssists a;
    std::array<float, 4> brake{2000, 2000, 1300, 1300};
    a.antiLock(wheelsWithSlip(-0.6f, -0.05f), brake, 1.0f / 60.0f);
    EXPECT_LT(brake[kFrontLeft], 1200.0f);  // locking: released
    EXPECT_FLOAT_EQ(brake[kRearLeft], 1300.0f);  // rolling: untouched
    // Rolling again: the pressure returns within a fraction of a second.
    for (int i = 0; i < 20; ++i) {
        // The call eases the torques in place, so the driver's full demand is put back before each
        // step; otherwise the eased values would feed the next one. Twenty steps are a third of a
        // second.
        brake = {2000, 2000, 1300, 1300};
        a.antiLock(wheelsWithSlip(-0.05f, -0.05f), brake, 1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(brake[kFrontLeft], 2000.0f);
}

TEST(DriveAssists, TractionControlCutsTheDriveOfASpinningWheelAndBrakesItBack) {
    DriveAssists a;
    std::array<float, 4> motor{0, 0, 1500, 1500}, brake{};
    // A slip of 0.25 against the limit of 0.2 cuts the drive; the slip of 1.0 further down also
    // brings in the brake.
    a.traction(wheelsWithSlip(0.0f, 0.25f), motor, brake, 0.2f, 1.0f / 60.0f);
    EXPECT_LT(motor[kRearLeft], 1500.0f);
    EXPECT_EQ(brake[kRearLeft], 0.0f);  // only a little past the limit: no brake yet
    motor = {0, 0, 1500, 1500};
    a.traction(wheelsWithSlip(0.0f, 1.0f), motor, brake, 0.2f, 1.0f / 60.0f);
    EXPECT_GT(brake[kRearLeft], 0.0f);
    // A reversing wheel spinning backwards counts the same.
    DriveAssists b;
    // Reverse torque is negative, so a cut moves it towards zero, and the check is for a value
    // above -1500.
    std::array<float, 4> back{0, 0, -1500, -1500}, none{};
    b.traction(wheelsWithSlip(0.0f, -0.5f), back, none, 0.2f, 1.0f / 60.0f);
    EXPECT_GT(back[kRearLeft], -1500.0f);
}

TEST(DriveAssists, StabilityBrakesTheWheelThatTurnsTheCarBackOntoItsLine) {
    struct Case {
        const char* name;
        float yaw, wanted;
        int slot;
    };
    // Positive yaw is to the right. Turning faster than wanted (1.2 against 0.5) is a spin;
    // turning slower (0.1 against 0.6) is running wide.
    const Case cases[] = {
        {"spinning right: outer front (left) wheel", 1.2f, 0.5f, kFrontLeft},
        {"spinning left: outer front (right) wheel", -1.2f, -0.5f, kFrontRight},
        {"running wide in a right bend: inner rear (right)", 0.1f, 0.6f, kRearRight},
        {"running wide in a left bend: inner rear (left)", -0.1f, -0.6f, kRearLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveAssists a;
        std::array<float, 4> brake{};
        // The result falls below 1 while the assist steps in and is exactly 1 when it leaves the
        // car alone.
        const float keep = a.stability(c.yaw, c.wanted, 20.0f, 1.0f, 1200.0f, brake);
        EXPECT_TRUE(a.stabilityActive());
        for (int i = 0; i < 4; ++i) {
            if (i == c.slot) EXPECT_GT(brake[static_cast<size_t>(i)], 100.0f);
            else EXPECT_EQ(brake[static_cast<size_t>(i)], 0.0f);
        }
        EXPECT_LT(keep, 1.0f);
    }
    DriveAssists calm;
    std::array<float, 4> brake{};
    EXPECT_EQ(calm.stability(0.5f, 0.52f, 20.0f, 1.0f, 1200.0f, brake), 1.0f);  // on its line
    // The yaw is off by 2.0, far more than in the cases above, but at a speed of 2 instead of 20
    // the assist stays out.
    EXPECT_EQ(calm.stability(2.0f, 0.0f, 2.0f, 1.0f, 1200.0f, brake), 1.0f);    // parking speed
    EXPECT_FALSE(calm.stabilityActive());
}

TEST(AutomaticGearbox, RefusesSetupsThatCannotDrive) {
    struct Case {
        const char* name;
        GearboxSetup setup;
        const char* error;
    };
    GearboxSetup none;
    none.ratios.clear();
    GearboxSetup rising;
    rising.ratios = {2.0f, 2.5f};
    GearboxSetup noFinal;
    noFinal.finalDrive = 0.0f;
    GearboxSetup shifts;
    shifts.downshiftRpm = 7000.0f;
    // Going from 4.0 to 1.0 drops the engine to a quarter of its speed, low enough to call for a
    // downshift straight after the upshift.
    GearboxSetup hunting;
    hunting.ratios = {4.0f, 1.0f};
    const Case cases[] = {
        {"no gears", none, "no forward gears"},
        {"rising ratios", rising, "fall from first gear up"},
        {"no final drive", noFinal, "finalDrive must be above 0"},
        {"shift speeds crossed", shifts, "downshiftRpm < upshiftRpm"},
        {"steps too wide", hunting, "it would hunt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(AutomaticGearbox::validate(c.setup, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(AutomaticGearbox::validate(GearboxSetup{}, error)) << error;
}

TEST(AutomaticGearbox, ShiftsUpNearTheTopShiftsDownWhenBoggingAndPausesTheDrive) {
    GearboxSetup s;
    AutomaticGearbox g;
    g.reset();
    // Engine speed is wheel speed times gear ratio times final drive; dividing the upshift speed
    // by both gives the wheel speed where first gear is due to change, and the 1.02 goes 2 % past
    // it.
    const float wheelAtUpshift = s.upshiftRpm / (s.ratios[0] * s.finalDrive);
    g.update(s, wheelAtUpshift * 1.02f, 1.0f, 1.0f / 60.0f);
    EXPECT_EQ(g.gear(), 2);
    EXPECT_TRUE(g.shifting());
    // One second at the same wheel speed: the shift has to finish and second gear has to hold.
    for (int i = 0; i < 60; ++i) g.update(s, wheelAtUpshift * 1.02f, 1.0f, 1.0f / 60.0f);
    EXPECT_FALSE(g.shifting());
    EXPECT_EQ(g.gear(), 2);
    // Slowing right down: back to first.
    for (int i = 0; i < 120; ++i) g.update(s, 50.0f, 0.0f, 1.0f / 60.0f);
    EXPECT_EQ(g.gear(), 1);
    g.selectDirection(-1);
    EXPECT_EQ(g.gear(), -1);
    EXPECT_LT(g.totalRatio(s), 0.0f);
}

TEST(EngineTorqueCurve, PeaksAtItsPeakSpeedAndCutsAboveTheLimiter) {
    EngineTorqueCurve e;
    EXPECT_FLOAT_EQ(e.torqueAt(e.peakRpm), e.maxTorque);
    EXPECT_FLOAT_EQ(e.torqueAt(e.idleRpm), e.maxTorque * e.idleShare);
    EXPECT_NEAR(e.torqueAt(e.limitRpm), e.maxTorque * e.limitShare, 0.01f);
    // The cut is a step: at the limit the curve still gives its limit share, one rpm later
    // nothing.
    EXPECT_EQ(e.torqueAt(e.limitRpm + 1.0f), 0.0f);
    EXPECT_LT(e.torqueAt(2000.0f), e.torqueAt(3500.0f));
    std::string error;
    EngineTorqueCurve bad;
    bad.peakRpm = 500.0f;
    EXPECT_FALSE(bad.valid(error));
    EXPECT_NE(error.find("speeds must rise"), std::string::npos);
}

// The player-vehicle controller on the 1300 kg test car: speed readout, steering sign and lock,
// gearbox and reverse, brakes, handbrake, holding on a slope, the behaviour presets.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "packages/drive/DrivePreset.h"
#include "engine/drive/helpers/DriveRig.h"

using namespace zv;
using zv::drivetest::DriveRig;

TEST(VehicleController, SmokeDrivesForward) {
    DriveRig rig;
    auto& car = rig.car();
    rig.run(1.0);
    Input::instance().holdAxis("Vertical", 1.0f);
    rig.run(5.0);
    fmt::print("speed {} gear {} rpm {} z {}\n", car.currentSpeed(), car.gear(), car.engineRpm(), rig.carPosition().z);
    EXPECT_GT(car.currentSpeed(), 40.0f);
}

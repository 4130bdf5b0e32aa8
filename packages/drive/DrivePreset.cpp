#include "packages/drive/DrivePreset.h"

#include <algorithm>
#include <array>

namespace zv {

namespace {

// Curves: {peak slip, peak grip, sliding slip, sliding grip, stiffness}. Forward slip is a slip
// ratio, sideways slip an angle in degrees.
std::array<DrivePreset, 4> makePresets() {
    std::array<DrivePreset, 4> p;

    DrivePreset& sim = p[0];
    sim.name = "simulator";
    sim.frontForward = {0.15f, 1.05f, 0.5f, 0.9f, 1.0f};
    sim.frontSideways = {7.0f, 1.05f, 20.0f, 0.9f, 1.0f};
    sim.rearForward = {0.15f, 1.05f, 0.5f, 0.9f, 1.0f};
    // A little more grip at the back: the car understeers gently and never spins on its own.
    sim.rearSideways = {7.0f, 1.12f, 20.0f, 0.95f, 1.0f};
    sim.maxSteerAngle = 32.0f;
    sim.highSpeedSteerAngle = 6.0f;
    sim.steerLimitSpeed = 110.0f;
    sim.steerRate = 3.0f;
    sim.steerReturnRate = 6.0f;
    sim.stability = 1.0f;
    sim.counterSteer = 0.0f;
    sim.handbrakeRearGrip = 0.8f;
    sim.creepSpeed = 3.0f;

    DrivePreset& sport = p[1];
    sport = sim;
    sport.name = "sport";
    sport.rearSideways = {7.0f, 1.05f, 20.0f, 0.9f, 1.0f};
    sport.highSpeedSteerAngle = 8.0f;
    sport.steerRate = 4.5f;
    sport.steerReturnRate = 8.0f;
    sport.stability = 0.5f;
    sport.creepSpeed = 0.0f;
    sport.torqueScale = 1.1f;

    DrivePreset& loose = p[2];
    loose = sport;
    loose.name = "loose";
    loose.rearSideways = {5.0f, 0.95f, 15.0f, 0.72f, 1.0f};
    loose.maxSteerAngle = 36.0f;
    loose.highSpeedSteerAngle = 11.0f;
    loose.stability = 0.25f;
    loose.counterSteer = 0.3f;
    loose.handbrakeRearGrip = 0.6f;
    loose.driftAngleLimit = 40.0f;
    loose.driftAssist = 0.5f;

    DrivePreset& drift = p[3];
    drift.name = "drift";
    drift.frontForward = {0.15f, 1.0f, 0.5f, 0.85f, 1.0f};
    drift.frontSideways = {7.0f, 1.0f, 20.0f, 0.85f, 1.0f};
    drift.rearForward = {0.15f, 0.95f, 0.5f, 0.8f, 1.0f};
    // Rear peak 0.85 of the front, sliding at 0.7 of its own peak, peaking early at 4 degrees:
    // the tail lets go on the throttle and keeps sliding while the throttle holds it.
    drift.rearSideways = {4.0f, 0.82f, 10.0f, 0.52f, 1.0f};
    drift.maxSteerAngle = 40.0f;
    drift.highSpeedSteerAngle = 16.0f;
    drift.steerLimitSpeed = 100.0f;
    drift.steerRate = 5.0f;
    drift.steerReturnRate = 8.0f;
    drift.antiLock = true;
    // Traction control stays on with a loose limit: the rear spins enough to slide but not so
    // far past the road speed that it stops pushing.
    drift.tractionControl = true;
    drift.tractionSlip = 0.9f;
    drift.stability = 0.0f;
    drift.counterSteer = 0.6f;
    drift.driftAngleLimit = 35.0f;
    drift.driftAssist = 1.0f;
    drift.handbrakeRearGrip = 0.45f;
    drift.creepSpeed = 0.0f;
    drift.torqueScale = 1.3f;
    return p;
}

}  // namespace

const DrivePreset& DrivePreset::forIndex(int index) {
    static const std::array<DrivePreset, 4> presets = makePresets();
    return presets[static_cast<size_t>(std::clamp(index, 0, 3))];
}

}  // namespace zv

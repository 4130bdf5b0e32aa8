#pragma once
// How a behaviour preset sets up the car: tyre grip front and rear, steering limits and speeds,
// and which driving assists help. VehicleController applies the preset VehicleSettings names from
// its world's DrivePresets. The figures live in content/drive/presets.json, four presets in index
// order, every field given:
//   0 simulator: grippy, stable and precise at parking speed (all assists, a target-speed throttle
//     for creeping into bays).
//   1 sport: the same tyres with lighter assists and quicker steering.
//   2 loose: less rear grip, stability help only at the limit.
//   3 drift: low rear grip that slides long and holds the slide on the throttle, with a
//     counter-steer assist; the handbrake cuts rear grip.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/WheelFrictionCurve.h"

namespace zv {

class World;

struct DrivePreset {
    std::string name;
    WheelFrictionCurve frontForward;
    WheelFrictionCurve frontSideways;
    WheelFrictionCurve rearForward;
    WheelFrictionCurve rearSideways;
    /// Steering lock at standstill and the lock left at `steerLimitSpeed`, degrees.
    float maxSteerAngle = 32.0f;
    float highSpeedSteerAngle = 7.0f;
    /// km/h at which the lock has narrowed to highSpeedSteerAngle.
    float steerLimitSpeed = 120.0f;
    /// How fast the steering moves towards the driver's wish and back to centre, steer units per second.
    float steerRate = 3.5f;
    float steerReturnRate = 6.0f;
    /// Assists.
    bool antiLock = true;
    bool tractionControl = true;
    /// Slip ratio at which traction control cuts the drive (low: grip; high: wheelspin for drifting).
    float tractionSlip = 0.2f;
    /// 0 off .. 1 full: how hard the stability assist brakes single wheels against a spin.
    float stability = 1.0f;
    /// 0..1: how much the steering is turned into a slide by itself.
    float counterSteer = 0.0f;
    /// Drift assist: above this slide angle (degrees) a yaw torque turns the nose back towards the
    /// direction of travel, so long slides do not end in a spin; 0 turns it off.
    float driftAngleLimit = 0.0f;
    /// 0..1: how firmly the drift assist holds the limit.
    float driftAssist = 0.0f;
    /// Rear sideways grip multiplier while the handbrake is held.
    float handbrakeRearGrip = 0.7f;
    /// Below this speed (m/s) part throttle asks for a speed instead of a torque; 0 turns it off.
    float creepSpeed = 3.0f;
    /// Share of the engine torque the preset allows.
    float torqueScale = 1.0f;

    static void reflect(FieldListBuilder<DrivePreset>& b);

    /// The presets file of a content folder.
    static std::filesystem::path fileIn(const std::filesystem::path& contentRoot);
    static constexpr int kCount = 4;
};

/// The four presets a world's cars drive on, a service of the world: the drive module reads the
/// run's content into it; a world it did not start reads the presets beside the program.
class DrivePresets {
public:
    /// The presets of `world`; a world that has none yet reads them beside the program.
    static DrivePresets& of(World& world);
    /// Presets read from the content folder beside the program (or beside its folder, where the
    /// test programs sit); when that fails it logs one line and every preset keeps the defaults.
    static DrivePresets besideTheProgram();

    /// The preset for an index (clamped to 0..3).
    const DrivePreset& forIndex(int index) const;

    /// Reads the presets file ({"presets": [PRESET x4]}) and uses it from now on; on a problem
    /// returns false with one line in `error` and keeps the presets in use.
    bool loadFile(const std::filesystem::path& file, std::string& error);
    /// Reads drive/presets.json of a content folder (the drive module names the run's).
    bool loadFromContent(const std::filesystem::path& contentRoot, std::string& error);

private:
    std::array<DrivePreset, DrivePreset::kCount> presets_{};
};

}  // namespace zv

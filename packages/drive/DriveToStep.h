#pragma once
// The script step {"drive_to": PATH, "timeout": S}: the autopilot drives the player vehicle (the
// object tagged "Player" with a VehicleController) to the object at PATH. The step passes once the
// car stands still within 1.5 m of it and fails after S seconds of game time (30 when not given)
// with one line saying how far away the car is. Options: "reverse": true backs into the object
// (ending nose along its forward axis), "align": true arrives along its forward axis, and
// "max_speed": km/h caps the drive (60 when not given).
#include <nlohmann/json.hpp>
#include <string>

namespace zv {

class World;
class AppContext;

class DriveToStep {
public:
    /// Metres from the target that count as there.
    static constexpr float kArriveDistance = 1.5f;

    /// Registers the step with the script runner (the drive module does it at start).
    static void registerWithScriptRunner();
    /// One call per frame while the step runs; true when done, false to wait; sets `error` to fail.
    static bool run(const nlohmann::json& step, World& world, bool started, double elapsedSeconds, std::string& error);
};

}  // namespace zv

#pragma once
// The script step {"chase": PATH, "until_active": PATH, "timeout": S}: the autopilot drives the
// player's car after the fleeing car at PATH (a car driven by its own VehicleAutopilot round its
// waypoints) until the object at "until_active" shows (the completed screen, once the car is
// caught). The pursuer follows the fleeing car's trail: every waypoint the fleeing car has passed,
// in order, then the car itself, so it takes the same turns instead of cutting across a block. It
// does not brake for the fleeing car (it means to touch it). The step waits while the fleeing car
// is hidden (the chase's intro) and fails after S seconds of game time (120 when not given).
#include <nlohmann/json.hpp>
#include <string>

namespace zv {
class World;
}

namespace zv::game {

class ChaseStep {
public:
    static void registerWithScriptRunner();
    /// One call per frame while the step runs; true when done, false to wait; sets `error` to fail.
    static bool run(const nlohmann::json& step, World& world, bool started, double elapsedSeconds, std::string& error);
};

}  // namespace zv::game

/*
 * Runs the "drive_to" script step by steering the player's VehicleAutopilot. Each call checks the
 * step's options, finds the goal and the car again, gives the pilot its orders if needed, and then
 * tests for arrival and timeout. No state is kept here between calls.
 */
#include "packages/drive/DriveToStep.h"

#include <fmt/format.h>

#include "engine/app/ScriptRunner.h"
#include "engine/scene/World.h"
#include "packages/drive/VehicleAutopilot.h"
#include "packages/drive/VehicleController.h"

namespace zv {

void DriveToStep::registerWithScriptRunner() {
    ScriptRunner::registerStep("drive_to", [](const nlohmann::json& step, World& world, AppContext&, bool started,
                                              double elapsed, std::string& error) {
        return run(step, world, started, elapsed, error);
    });
}

bool DriveToStep::run(const nlohmann::json& step, World& world, bool started, double elapsed, std::string& error) {
    if (!step["drive_to"].is_string()) {
        error = "\"drive_to\" needs the path of an object, such as \"/Level/ParkingBay\"";
        return false;
    }
    if (step.contains("timeout") && !step["timeout"].is_number()) {
        error = "\"timeout\" must be a number of seconds";
        return false;
    }
    for (const char* flag : {"reverse", "align"})
        if (step.contains(flag) && !step[flag].is_boolean()) {
            error = fmt::format("\"{}\" must be true or false", flag);
            return false;
        }
    // Written as a negated "above 0" so that text, zero and negative speeds all end in the same
    // error.
    if (step.contains("max_speed") && !(step["max_speed"].is_number() && step["max_speed"].get<double>() > 0.0)) {
        error = "\"max_speed\" must be a speed above 0 km/h";
        return false;
    }
    const std::string path = step["drive_to"].get<std::string>();
    const double timeout = step.value("timeout", 30.0);
    GameObject* goal = world.findPath(path);
    if (!goal) {
        error = fmt::format("there is no object at {}", path);
        return false;
    }
    GameObject* player = nullptr;
    // If several tagged objects have a controller, the last one found is driven.
    for (GameObject* o : world.findAllWithTag("Player"))
        if (o->getComponent<VehicleController>()) player = o;
    if (!player) {
        error = "there is no object tagged \"Player\" with a VehicleController";
        return false;
    }
    auto* pilot = player->getComponent<VehicleAutopilot>();
    if (!pilot) pilot = &player->addComponent<VehicleAutopilot>();
    // Orders are given on the first call, and again if the pilot's target is no longer this goal;
    // on other frames the pilot is left to carry on.
    if (started || pilot->target.get() != goal) {
        pilot->driveTo(goal, step.value("reverse", false));
        pilot->alignWithTarget = step.value("align", false);
        pilot->maxSpeed = step.value("max_speed", 60.0f);
        pilot->stopTolerance = 0.5f;
    }
    const auto* car = player->getComponent<VehicleController>();
    const float distance = pilot->distanceToGoal();
    // With the tolerance of 0.5 m set above, a slow car within 0.75 m passes even if the pilot has
    // not reported arrival; between 0.75 m and 1.5 m it needs that report.
    if (distance <= kArriveDistance && car->currentSpeed() < 0.5f && (pilot->arrived() || distance <= pilot->stopTolerance * 1.5f)) {
        pilot->release();
        return true;
    }
    // Tested after arrival, so a car that gets there on the last frame still passes.
    if (elapsed >= timeout) {
        pilot->release();
        error = fmt::format("the player vehicle is {:.1f} m from {} after {:g} s", distance, path, timeout);
        return false;
    }
    return false;
}

}  // namespace zv

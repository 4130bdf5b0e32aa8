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
    const std::string path = step["drive_to"].get<std::string>();
    const double timeout = step.value("timeout", 30.0);
    GameObject* goal = world.findPath(path);
    if (!goal) {
        error = fmt::format("there is no object at {}", path);
        return false;
    }
    GameObject* player = nullptr;
    for (GameObject* o : world.findAllWithTag("Player"))
        if (o->getComponent<VehicleController>()) player = o;
    if (!player) {
        error = "there is no object tagged \"Player\" with a VehicleController";
        return false;
    }
    auto* pilot = player->getComponent<VehicleAutopilot>();
    if (!pilot) pilot = &player->addComponent<VehicleAutopilot>();
    if (started || pilot->target.get() != goal) {
        pilot->driveTo(goal);
        pilot->stopTolerance = 0.5f;
    }
    const auto* car = player->getComponent<VehicleController>();
    const float distance = pilot->distanceToGoal();
    if (distance <= kArriveDistance && car->currentSpeed() < 0.5f && (pilot->arrived() || distance <= pilot->stopTolerance * 1.5f)) {
        pilot->release();
        return true;
    }
    if (elapsed >= timeout) {
        pilot->release();
        error = fmt::format("the player vehicle is {:.1f} m from {} after {:g} s", distance, path, timeout);
        return false;
    }
    return false;
}

}  // namespace zv

/*
 * Steers the player's car along the waypoints the fleeing car has left behind, then at the car
 * itself. run() is called once per frame and keeps its progress in a Pursuit held by the world.
 * Each call checks the step's inputs, tests for the end and the timeout, extends and trims the
 * trail, and gives the autopilot new orders only when they differ from the last ones.
 */
#include "game/gameplay/missions/ChaseStep.h"

#include <deque>

#include <fmt/format.h>

#include "engine/app/ScriptRunner.h"
#include "engine/scene/World.h"
#include "packages/drive/VehicleAutopilot.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {

namespace {

// Braking hard enough to stop on the fleeing car's centre would keep the pursuer a car length
// behind it for ever; this only caps the closing speed.
constexpr float kRamDeceleration = 40.0f;

/// One chase at a time in a world (kept by the world): the trail the fleeing car has left since
/// the step began.
struct Pursuit {
    Ref<GameObject> fleeing;
    // Index of the waypoint the fleeing car was heading for on the last frame; a negative value
    // adds nothing to the trail.
    int lastWaypoint = -1;
    std::deque<Ref<GameObject>> trail;
    std::vector<Ref<GameObject>> given;  // the trail as last handed to the pursuer's autopilot
};
// Created on first use and then shared by later steps in the same world, which is why run() has to
// clear it when a step starts.
Pursuit& pursuit(World& world) {
    if (Pursuit* p = world.service<Pursuit>()) return *p;
    return world.services().emplace<Pursuit>();
}

// Height is ignored, so a waypoint placed above or below the road still counts as reached.
float groundDistance(const GameObject& a, const GameObject& b) {
    glm::vec3 d = a.transform().position() - b.transform().position();
    d.y = 0.0f;
    return glm::length(d);
}

// Several objects may carry the tag; the first with a VehicleController is the car.
GameObject* findPlayer(World& world) {
    for (GameObject* o : world.findAllWithTag("Player"))
        if (o->getComponent<VehicleController>()) return o;
    return nullptr;
}

}  // namespace

void ChaseStep::registerWithScriptRunner() {
    ScriptRunner::registerStep("chase", [](const nlohmann::json& step, World& world, AppContext&, bool started,
                                           double elapsed, std::string& error) {
        return run(step, world, started, elapsed, error);
    });
}

// A false return means "wait" while error is untouched and "failed" once it is set.
bool ChaseStep::run(const nlohmann::json& step, World& world, bool started, double elapsed, std::string& error) {
    if (!step["chase"].is_string() || !step.contains("until_active") || !step["until_active"].is_string()) {
        error = "\"chase\" needs the path of the fleeing car and \"until_active\" the path of what ends the chase";
        return false;
    }
    if (step.contains("timeout") && !step["timeout"].is_number()) {
        error = "\"timeout\" must be a number of seconds";
        return false;
    }
    const std::string path = step["chase"].get<std::string>();
    const std::string endPath = step["until_active"].get<std::string>();
    GameObject* fleeing = world.findPath(path);
    GameObject* end = world.findPath(endPath);
    if (!fleeing || !end) {
        error = fmt::format("there is no object at {}", fleeing ? endPath : path);
        return false;
    }
    auto* runner = fleeing->getComponent<VehicleAutopilot>();
    if (!runner) {
        error = fmt::format("{} has no VehicleAutopilot to follow", path);
        return false;
    }
    GameObject* player = findPlayer(world);
    if (!player) {
        error = "there is no object tagged \"Player\" with a VehicleController";
        return false;
    }
    auto* pilot = player->getComponent<VehicleAutopilot>();
    if (!pilot) pilot = &player->addComponent<VehicleAutopilot>();

    Pursuit& p = pursuit(world);
    // Starting from the current waypoint keeps those passed before the chase out of the trail.
    if (started || p.fleeing.get() != fleeing) {
        p = Pursuit{};
        p.fleeing = fleeing;
        p.lastWaypoint = runner->currentWaypoint();
    }
    // Tested before the timeout, so an end that shows on the very frame the time runs out still
    // counts as success.
    if (end->activeInHierarchy()) {
        pilot->release();
        return true;
    }
    const double timeout = step.value("timeout", 120.0);
    // This comes before the hidden check below, so time spent in the intro counts towards the
    // timeout.
    if (elapsed >= timeout) {
        pilot->release();
        error = fmt::format("{} is still not caught after {:g} s, {:.1f} m from the player's car", path, timeout,
                            groundDistance(*player, *fleeing));
        return false;
    }
    if (!fleeing->activeInHierarchy()) return false;  // the intro is still on

    // Every waypoint the fleeing car moved past since the last frame joins the trail.
    const int now = runner->currentWaypoint();
    const int count = static_cast<int>(runner->waypoints.size());
    // On a looping route of 4 waypoints, going from 2 to 0 adds 2 and 3. Without looping, w turns
    // -1 after the last one and ends the walk; the steps limit stops it after one lap if now is
    // never met.
    for (int w = p.lastWaypoint, steps = 0; w != now && w >= 0 && w < count && steps < count; ++steps) {
        p.trail.push_back(runner->waypoints[static_cast<size_t>(w)]);
        w = w + 1 < count ? w + 1 : (runner->loopWaypoints ? 0 : -1);
    }
    p.lastWaypoint = now;
    // Only the front is dropped, which keeps the turns in order; entries whose object is gone are
    // dropped too.
    while (!p.trail.empty() &&
           (!p.trail.front() || groundDistance(*player, *p.trail.front().get()) < pilot->waypointRadius + 1.0f))
        p.trail.pop_front();

    const std::vector<Ref<GameObject>> trail(p.trail.begin(), p.trail.end());
    if (!pilot->driving() || pilot->target.get() != fleeing || trail != p.given) {
        pilot->driveTo(fleeing);
        pilot->waypoints = trail;
        p.given = trail;
    }
    pilot->stopDeceleration = kRamDeceleration;
    return false;
}

}  // namespace zv::game

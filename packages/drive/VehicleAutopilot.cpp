#include "packages/drive/VehicleAutopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "packages/drive/DriveAssists.h"
#include "packages/drive/DrivePreset.h"
#include "packages/drive/PedalMapper.h"
#include "packages/drive/ReverseParkPlanner.h"
#include "packages/drive/SteeringResponse.h"
#include "packages/drive/VehicleController.h"
#include "packages/drive/VehicleSettings.h"
#include "packages/drive/Angles.h"

namespace zv {

namespace {
// A pedal pressed this far counts as a wish to change direction (PedalMapper needs more than 0.1).
constexpr float kDirectionPress = 0.15f;

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}
glm::vec3 flatDir(const glm::vec3& v) {
    glm::vec3 f = flat(v);
    float l = glm::length(f);
    return l > 1e-5f ? f / l : glm::vec3(0, 0, 1);
}
// Signed angle from a to b about the world up, radians (positive turns to the right).
float signedAngle(const glm::vec3& a, const glm::vec3& b) {
    return std::atan2(glm::dot(glm::vec3(0, 1, 0), glm::cross(a, b)), glm::dot(a, b));
}
}  // namespace

void VehicleAutopilot::onStart() { takeCar(); }

void VehicleAutopilot::onPhysicsStep() {
    if (driving()) takeCar();
}

void VehicleAutopilot::onDestroyed() {
    if (auto* car = gameObject().getComponent<VehicleController>()) car->dropDriver(*this);
}

void VehicleAutopilot::takeCar() {
    auto* car = gameObject().getComponent<VehicleController>();
    if (car && car->driver() != this) car->takeDriver(*this, *this);
}

DriverPedals VehicleAutopilot::pedals(const VehicleController& car) {
    return pedalsFor(command(car), car.pedalDirection(), car.forwardSpeed());
}

DriverPedals VehicleAutopilot::pedalsFor(const DriveCommand& cmd, int pedalDirection, float forwardSpeed) {
    DriverPedals p;
    p.steer = cmd.steer;
    p.handbrake = cmd.handbrake;
    p.holdsOwnSpeed = true;
    const int dir = pedalDirection < 0 ? -1 : 1;
    // The pedal that drives the way the pedals point now, and the one that brakes against it.
    float& drive = dir > 0 ? p.accelerate : p.brake;
    float& stop = dir > 0 ? p.brake : p.accelerate;
    // Speed along the pedals' direction: at or below the standstill speed the braking pedal would
    // change the direction (as a player's does), so the handbrake holds the car there instead.
    const float along = forwardSpeed * static_cast<float>(dir);
    const bool stopPedalBrakes = along >= PedalMapper::kStandstill + 0.02f;
    const int wanted = cmd.throttle > 0.02f ? 1 : (cmd.throttle < -0.02f ? -1 : 0);
    if (wanted == 0 || wanted == dir) {
        drive = std::fabs(cmd.throttle);
        if (cmd.brake > 0.0f) {
            if (stopPedalBrakes) stop = cmd.brake;
            else if (wanted == 0) p.handbrake = true;
        }
        return p;
    }
    // The other way: brake with the pedal until the car stands, then the same pedal selects the
    // other direction and drives it (pressed firmly enough to count).
    if (stopPedalBrakes) {
        stop = std::max(std::fabs(cmd.throttle), cmd.brake);
    } else {
        stop = std::max({std::fabs(cmd.throttle), cmd.brake, kDirectionPress});
    }
    return p;
}

void VehicleAutopilot::driveTo(GameObject* goal, bool reverse) {
    takeCar();
    target = Ref<GameObject>(goal);
    waypoints.clear();
    reverseIntoTarget = reverse;
    waypoint_ = 0;
    arrived_ = false;
    released_ = false;
    planned_ = false;
    legs_.clear();
    leg_ = 0;
    forwardLeft_ = 0.0f;
    stuckFor_ = backOff_ = 0.0f;
}

bool VehicleAutopilot::parkingAim(const VehicleController& car, const glm::vec3& rearAxle, float rearOffset,
                                  glm::vec3& aim, int& direction, float& remaining) {
    GameObject* goal = finalObject();
    const glm::vec3 origin = flat(transform().position());
    const glm::vec3 nose = flatDir(transform().forward());
    remaining = 5.0f;
    if (forwardLeft_ > 0.0f) {
        // Making room: straight ahead, then stop and plan again.
        direction = 1;
        aim = flat(rearAxle) + nose * 5.0f;
        remaining = forwardLeft_ - glm::dot(origin - forwardFrom_, nose);
        if (remaining > 0.0f) return true;
        if (std::fabs(car.forwardSpeed()) > 0.15f) return false;  // brake to a stop first
        forwardLeft_ = 0.0f;
        planned_ = false;
    }
    if (!planned_) {
        const DrivePreset& preset = DrivePresets::of(world()).forIndex(VehicleSettings::of(world()).presetIndex());
        // Plan with a little less than full lock, so the steering has some left to correct with.
        const float radius = car.wheelbase() / std::tan(preset.maxSteerAngle * 0.85f / kRadToDeg);
        ReverseParkPlanner::Plan plan = ReverseParkPlanner::plan(rearAxle, nose, goal->transform().position(),
                                                                 flatDir(goal->transform().forward()), rearOffset, radius);
        if (plan.forwardFirst > 0.0f) {
            forwardLeft_ = plan.forwardFirst;
            forwardFrom_ = origin;
            direction = 1;
            aim = flat(rearAxle) + nose * 5.0f;
            remaining = forwardLeft_;
            return true;
        }
        legs_ = std::move(plan.legs);
        leg_ = 0;
        pathIndex_ = 0;
        planned_ = true;
    }
    const ReverseParkPlanner::Leg& leg = legs_[leg_];
    const std::vector<glm::vec3>& path = leg.path;
    direction = leg.direction;
    // Pure pursuit along the leg: the nearest point ahead of the last one, then a look ahead.
    const glm::vec3 p = flat(rearAxle);
    auto closest = [&](size_t seg, float& t) {
        const glm::vec3 a = path[seg], b = path[seg + 1];
        const glm::vec3 ab = b - a;
        const float l2 = std::max(1e-6f, glm::dot(ab, ab));
        t = std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
        return glm::length(p - (a + ab * t));
    };
    float bestT = 0.0f, best = 1e9f;
    size_t bestSeg = pathIndex_;
    for (size_t i = pathIndex_; i + 1 < path.size() && i < pathIndex_ + 8; ++i) {
        float t;
        const float dist = closest(i, t);
        if (dist < best) {
            best = dist;
            bestSeg = i;
            bestT = t;
        }
    }
    pathIndex_ = bestSeg;
    // What is left of the leg: along its last segment past the nearest point, and the segments after.
    const glm::vec3 lastDir = flatDir(path.back() - path[path.size() - 2]);
    remaining = glm::length(path[bestSeg + 1] - (path[bestSeg] + (path[bestSeg + 1] - path[bestSeg]) * bestT));
    for (size_t i = bestSeg + 1; i + 1 < path.size(); ++i) remaining += glm::length(path[i + 1] - path[i]);
    if (bestSeg + 2 == path.size()) remaining = glm::dot(path.back() - p, lastDir);
    if (leg_ + 1 < legs_.size() && remaining < 0.1f) {
        // The end of a leg: stop, change gear and go on with the next one.
        if (std::fabs(car.forwardSpeed()) > 0.15f) return false;
        ++leg_;
        pathIndex_ = 0;
        return parkingAim(car, rearAxle, rearOffset, aim, direction, remaining);
    }
    float ahead = 1.6f + 0.5f * best;
    glm::vec3 at = path[bestSeg] + (path[bestSeg + 1] - path[bestSeg]) * bestT;
    size_t i = bestSeg + 1;
    while (i < path.size()) {
        const float seg = glm::length(path[i] - at);
        if (seg >= ahead) {
            at += (path[i] - at) * (ahead / std::max(seg, 1e-6f));
            ahead = 0.0f;
            break;
        }
        ahead -= seg;
        at = path[i];
        ++i;
    }
    // Past the end: keep the line's direction so the car goes on straight.
    if (ahead > 0.0f) at += lastDir * ahead;
    aim = at;
    return true;
}

void VehicleAutopilot::release() {
    released_ = true;
    arrived_ = false;
}

bool VehicleAutopilot::driving() const { return !released_ && goalObject() != nullptr; }

GameObject* VehicleAutopilot::goalObject() const {
    if (waypoint_ >= 0 && static_cast<size_t>(waypoint_) < waypoints.size()) {
        if (GameObject* w = waypoints[static_cast<size_t>(waypoint_)].get()) return w;
    }
    return finalObject();
}

GameObject* VehicleAutopilot::finalObject() const {
    if (target) return target.get();
    if (!loopWaypoints && !waypoints.empty()) return waypoints.back().get();
    return nullptr;
}

bool VehicleAutopilot::goalIsFinal() const {
    if (loopWaypoints && !waypoints.empty()) return false;
    return goalObject() == finalObject() && (waypoint_ < 0 || static_cast<size_t>(waypoint_) + 1 >= waypoints.size());
}

float VehicleAutopilot::distanceToGoal() const {
    GameObject* f = finalObject();
    if (!f) return 0.0f;
    return glm::length(flat(f->transform().position() - transform().position()));
}

DriveCommand VehicleAutopilot::command(const VehicleController& car) {
    DriveCommand cmd;
    cmd.rawThrottle = true;
    GameObject* goal = goalObject();
    if (!goal) {
        cmd.brake = 1.0f;
        return cmd;
    }
    const glm::vec3 origin = transform().position();
    const glm::vec3 nose = flatDir(transform().forward());
    const glm::vec3 goalPos = goal->transform().position();
    float distance = glm::length(flat(goalPos - origin));

    // Waypoints are passed, not stopped on.
    if (!goalIsFinal() && distance < waypointRadius) {
        ++waypoint_;
        if (static_cast<size_t>(waypoint_) >= waypoints.size()) waypoint_ = loopWaypoints ? 0 : -1;
        return command(car);
    }
    const bool final = goalIsFinal();
    const float along = car.forwardSpeed();

    // A parking plan passes over the spot on its way deeper in: only the last leg ends there.
    const bool lastLeg = !reverseIntoTarget || !planned_ || (forwardLeft_ <= 0.0f && leg_ + 1 >= legs_.size());
    if (final && lastLeg && (distance < stopTolerance * 0.5f || (distance < stopTolerance && std::fabs(along) < 0.4f))) {
        cmd.brake = 1.0f;
        if (std::fabs(along) < 0.1f) arrived_ = true;
        return cmd;
    }
    if (arrived_ && final && distance < stopTolerance * 1.5f) {
        cmd.brake = 1.0f;
        return cmd;
    }
    arrived_ = false;

    // The axle that steers the car's path: the rear one (pure pursuit is exact for it).
    glm::vec3 rearAxle = origin;
    float rearOffset = 0.0f;
    if (WheelCollider* rl = car.wheel(kRearLeft); rl && car.wheel(kRearRight)) {
        rearAxle = 0.5f * (rl->transform().position() + car.wheel(kRearRight)->transform().position());
        rearOffset = glm::dot(flat(rearAxle - origin), nose);
    }
    const float wheelbase = car.wheelbase();

    int direction = 1;
    glm::vec3 aim;
    if (final && reverseIntoTarget) {
        float remaining = 0.0f;
        if (!parkingAim(car, rearAxle, rearOffset, aim, direction, remaining)) {
            cmd.brake = 1.0f;
            return cmd;
        }
        // Slow enough to stop at the end of the leg (the spot itself on the last one).
        distance = leg_ + 1 < legs_.size() || forwardLeft_ > 0.0f
                       ? std::max(0.0f, remaining) + stopTolerance * 0.25f
                       : glm::length(flat(goalPos) - flat(origin));
    } else if (final && alignWithTarget) {
        // The path: a line through the goal along its forward axis, ending where the rear axle
        // stands when the car's origin is on the goal.
        const glm::vec3 d = flatDir(goal->transform().forward());
        const glm::vec3 end = flat(goalPos) + d * rearOffset;
        const float remaining = glm::dot(end - flat(rearAxle), d);
        const float look = std::clamp(0.6f * std::fabs(along) + 2.5f, 2.5f, 10.0f);
        aim = remaining - look > 0.0f ? end - d * (remaining - look) : end + d * (look - std::max(0.0f, remaining));
    } else {
        // Straight for the goal; backwards when it is close behind.
        const float bearing = signedAngle(nose, flatDir(goalPos - origin));
        if (final && std::fabs(bearing) > 1.9f && distance < 12.0f) direction = -1;
        aim = flat(goalPos);
    }
    const glm::vec3 from = flat(rearAxle);
    const glm::vec3 toAim = aim - from;
    const float ld = std::max(1.0f, glm::length(toAim));
    const glm::vec3 heading = direction > 0 ? nose : -nose;
    const float alpha = signedAngle(heading, toAim / ld);
    // Pure pursuit: the arc through the aim point; reversing turns the other way. An aim behind
    // the heading (the arc would be a U-turn) gets full lock towards its side.
    const DrivePreset& preset = DrivePresets::of(world()).forIndex(VehicleSettings::of(world()).presetIndex());
    const float lock = SteeringResponse::lockAt(preset, car.currentSpeed());
    const float curvature = 2.0f * std::sin(alpha) / ld;
    float wheelAngle = std::atan(curvature * wheelbase) * kRadToDeg;
    if (std::fabs(alpha) > 1.5707963f) wheelAngle = alpha < 0.0f ? -lock : lock;
    if (direction < 0) wheelAngle = -wheelAngle;
    cmd.steer = std::clamp(wheelAngle / lock, -1.0f, 1.0f);

    // Speed: fast enough to get there, slow enough to stop on it and to hold the bend.
    float limit = (direction > 0 ? maxSpeed : maxReverseSpeed) / 3.6f;
    if (final) limit = std::min(limit, std::sqrt(2.0f * stopDeceleration * std::max(0.0f, distance - stopTolerance * 0.25f)) + 0.2f);
    if (std::fabs(curvature) > 1e-3f) limit = std::min(limit, std::max(1.5f, std::sqrt(cornerAcceleration / std::fabs(curvature))));
    // A sharp turn far from the line: crawl round it.
    if (std::fabs(alpha) > 1.2f) limit = std::min(limit, 2.0f);
    const float speed = along * static_cast<float>(direction);
    const float error = limit - speed;
    if (speed < -0.3f) {
        // Still rolling the wrong way: stop first.
        cmd.throttle = 0.0f;
        cmd.brake = std::clamp(-speed * 0.5f, 0.2f, 1.0f);
    } else if (error > 0.0f) {
        cmd.throttle = static_cast<float>(direction) * std::clamp(0.08f + error * 0.3f, 0.0f, 1.0f);
    } else {
        cmd.throttle = static_cast<float>(direction) * 0.0f;
        if (error < -0.3f) cmd.brake = std::clamp(-error * 0.35f, 0.0f, 1.0f);
    }
    // Pushing against a wall or a kerb without moving: back off the other way for a moment with
    // the steering reversed, then try again.
    const float dt = 1.0f / 60.0f;
    if (backOff_ > 0.0f) {
        backOff_ -= dt;
        cmd.throttle = 0.5f * static_cast<float>(backOffDirection_);
        cmd.brake = 0.0f;
        cmd.steer = -cmd.steer;
        return cmd;
    }
    if (std::fabs(cmd.throttle) > 0.3f && std::fabs(along) < 0.3f) stuckFor_ += dt;
    else stuckFor_ = 0.0f;
    if (stuckFor_ > 1.5f) {
        stuckFor_ = 0.0f;
        backOff_ = 1.5f;
        backOffDirection_ = -direction;
    }
    // Keep the gearbox in the right direction while coasting or braking.
    if (cmd.throttle == 0.0f && std::fabs(along) < 0.5f) cmd.throttle = static_cast<float>(direction) * 0.03f;
    return cmd;
}

}  // namespace zv

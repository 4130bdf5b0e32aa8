#include "packages/drive/VehicleAutopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "packages/drive/DriveAssists.h"
#include "packages/drive/DrivePreset.h"
#include "packages/drive/ReverseParkPlanner.h"
#include "packages/drive/SteeringResponse.h"
#include "packages/drive/VehicleController.h"
#include "packages/drive/VehicleSettings.h"

namespace zv {

namespace {
constexpr float kRadToDeg = 57.2957795f;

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

void VehicleAutopilot::driveTo(GameObject* goal, bool reverse) {
    target = Ref<GameObject>(goal);
    waypoints.clear();
    reverseIntoTarget = reverse;
    waypoint_ = 0;
    arrived_ = false;
    released_ = false;
    planned_ = false;
    path_.clear();
    forwardLeft_ = 0.0f;
    stuckFor_ = backOff_ = 0.0f;
}

bool VehicleAutopilot::parkingAim(const VehicleController& car, const glm::vec3& rearAxle, float rearOffset,
                                  glm::vec3& aim, int& direction) {
    GameObject* goal = finalObject();
    const glm::vec3 origin = flat(transform().position());
    const glm::vec3 nose = flatDir(transform().forward());
    if (forwardLeft_ > 0.0f) {
        // Making room: straight ahead, then stop and plan again.
        direction = 1;
        aim = flat(rearAxle) + nose * 5.0f;
        if (glm::dot(origin - forwardFrom_, nose) < forwardLeft_) return true;
        if (std::fabs(car.forwardSpeed()) > 0.15f) return false;  // brake to a stop first
        forwardLeft_ = 0.0f;
        planned_ = false;
    }
    if (!planned_) {
        const DrivePreset& preset = DrivePreset::forIndex(VehicleSettings::instance().presetIndex());
        // Plan with a little less than full lock, so the steering has some left to correct with.
        const float radius = car.wheelbase() / std::tan(preset.maxSteerAngle * 0.85f / kRadToDeg);
        ReverseParkPlanner::Plan plan = ReverseParkPlanner::plan(rearAxle, nose, goal->transform().position(),
                                                                 flatDir(goal->transform().forward()), rearOffset, radius);
        if (plan.forwardFirst > 0.0f) {
            forwardLeft_ = plan.forwardFirst;
            forwardFrom_ = origin;
            direction = 1;
            aim = flat(rearAxle) + nose * 5.0f;
            return true;
        }
        path_ = std::move(plan.path);
        pathIndex_ = 0;
        planned_ = true;
    }
    // Pure pursuit along the path: the nearest point ahead of the last one, then a look ahead.
    const glm::vec3 p = flat(rearAxle);
    auto closest = [&](size_t seg, float& t) {
        const glm::vec3 a = path_[seg], b = path_[seg + 1];
        const glm::vec3 ab = b - a;
        const float l2 = std::max(1e-6f, glm::dot(ab, ab));
        t = std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
        return glm::length(p - (a + ab * t));
    };
    float bestT = 0.0f, best = 1e9f;
    size_t bestSeg = pathIndex_;
    for (size_t i = pathIndex_; i + 1 < path_.size() && i < pathIndex_ + 8; ++i) {
        float t;
        const float dist = closest(i, t);
        if (dist < best) {
            best = dist;
            bestSeg = i;
            bestT = t;
        }
    }
    pathIndex_ = bestSeg;
    float ahead = 1.6f + 0.5f * best;
    glm::vec3 at = path_[bestSeg] + (path_[bestSeg + 1] - path_[bestSeg]) * bestT;
    size_t i = bestSeg + 1;
    while (i < path_.size()) {
        const float seg = glm::length(path_[i] - at);
        if (seg >= ahead) {
            at += (path_[i] - at) * (ahead / std::max(seg, 1e-6f));
            ahead = 0.0f;
            break;
        }
        ahead -= seg;
        at = path_[i];
        ++i;
    }
    // Past the end: keep the line's direction so the car goes on straight.
    if (ahead > 0.0f && path_.size() >= 2) at += flatDir(path_.back() - path_[path_.size() - 2]) * ahead;
    aim = at;
    direction = -1;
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

    if (final && (distance < stopTolerance * 0.5f || (distance < stopTolerance && std::fabs(along) < 0.4f))) {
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
        if (!parkingAim(car, rearAxle, rearOffset, aim, direction)) {
            cmd.brake = 1.0f;
            return cmd;
        }
        distance = glm::length(flat(goalPos) - flat(origin));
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
    const DrivePreset& preset = DrivePreset::forIndex(VehicleSettings::instance().presetIndex());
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

#include "game/vehicle/SteeringWheelRotation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraMath.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {

void SteeringWheelRotation::onStart() {
    if (steerWheel) rot = steerWheel->transform().localRotation();
    if (!RB) RB = gameObject().getComponentInParent<RigidBody>();
}

void SteeringWheelRotation::onUpdate() {
    if (controlled) SteerWheelControl();
}

void SteeringWheelRotation::SteerWheelControl() {
    const float dt = world().time().delta();
    speed = RB ? glm::length(RB->velocity) * 3.6f : 0.0f;
    if (angleChangeTimer < 0.0f) {
        steerwheelOffset = world().random().range(-0.4f, 0.4f) * speed;
        angleChangeTimer += world().random().range(0.2f, 1.0f);
    }
    // A speed the wheel is divided by: a value set in code that is not above 0 counts as reached.
    const float lowest = lowestSpeedAtSteer.value;
    const float weight = lowest > 0.0f && std::isfinite(lowest) ? (speed / 3.6f) / lowest : 1.0f;
    currentSteerAngle = lerpClamped(lowSpeedSteerAngle, highSpeedSteerAngle, weight);
    GameObject* player = world().findWithTag("Player");
    VehicleController* controller = player ? player->getComponent<VehicleController>() : nullptr;
    if (!controller) {
        // Nothing to follow this frame: the wheel keeps its pose.
        if (!warnedNoPlayer_) log::warning("SteeringWheelRotation: no object tagged \"Player\" with a vehicle controller");
        warnedNoPlayer_ = true;
        angleChangeTimer -= dt;
        return;
    }
    warnedNoPlayer_ = false;
    currentSteerAngle *= controller->steerInput();
    timer += dt * steerWheelRotateFactor;
    const float target = currentSteerAngle * 10.0f + steerwheelOffset;
    const float a = lerpClamped(oldAngle, target, timer);
    if (!std::isfinite(a)) {
        // A bad tuning value set in code must not poison the wheel and the hands for good.
        if (!warnedBadAngle_) log::warning("SteeringWheelRotation: the steering angle is not a number; frame skipped");
        warnedBadAngle_ = true;
        timer = 0.0f;
        angleChangeTimer -= dt;
        return;
    }
    newAngle = a;
    steerWheelAngle = a;
    if (steerWheel) steerWheel->transform().setLocalRotation(rot * quatFromEuler({0.0f, a, 0.0f}));
    oldAngle = steerWheelAngle;
    if (newAngle == steerWheelAngle) timer = 0.0f;
    angleChangeTimer -= dt;
}

}  // namespace zv::game

/*
 * Carries yaw, pitch and distance from frame to frame and rebuilds the camera's pose from them.
 * The start step seeds them from the transform and `distance`; the late update then applies input,
 * limits them and writes rotation and position together. Without a target nothing moves.
 */
#include "game/cameras/CameraOrbit.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/cameras/CameraMath.h"

namespace zv::game {

float CameraOrbit::ClampAngle(float angle, float min, float max) { return clampAngle(angle, min, max); }

void CameraOrbit::onStart() {
    glm::vec3 e = transform().eulerAngles();
    xDeg = e.y;
    yDeg = e.x;
    currentDistance = desiredDistance = correctedDistance = distance;
}

void CameraOrbit::onLateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    const Input& in = world().services().get<Input>();
    const float dt = world().time().delta();
    if (in.getMouseButton(0)) {
        // A drag that starts on a button or the on-screen controls does not turn the camera.
        if (const auto* events = world().service<ui::EventSystem>(); events && events->isPointerOverUI()) return;
        xDeg += in.getAxis("Mouse X") * xSpeed * 0.02f;
        yDeg -= in.getAxis("Mouse Y") * ySpeed * 0.02f;
    } else if (in.getAxis("Vertical") != 0.0f || in.getAxis("Horizontal") != 0.0f) {
        // Restarts from the yaw the camera really has. At 3.0 and a `dt` of 0.02 it covers 6% of
        // the shorter arc.
        xDeg = lerpAngle(transform().eulerAngles().y, t->transform().eulerAngles().y, rotationDampening * dt);
    }
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    glm::quat rotation = quatFromEuler({yDeg, xDeg, 0.0f});
    // The step scales with the distance: wheel 0.1, `dt` 0.02, rate 40 at 10 metres gives 0.8, so
    // 9.2.
    desiredDistance -= in.getAxis("Mouse ScrollWheel") * dt * static_cast<float>(zoomRate) * std::abs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    correctedDistance = desiredDistance;
    currentDistance = std::clamp(lerpClamped(currentDistance, correctedDistance, dt * zoomDampening), minDistance, maxDistance);
    // `targetHeight` is added unrotated, so pitch does not alter it.
    glm::vec3 position = t->transform().position() - rotation * glm::vec3(0, 0, 1) * currentDistance + glm::vec3(0, targetHeight, 0);
    transform().setRotation(rotation);
    transform().setPosition(position);
}

}  // namespace zv::game

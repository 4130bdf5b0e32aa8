#include "game/cameras/CameraRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/cameras/CameraMath.h"

namespace zv::game {

float CameraRotate::ClampAngle(float angle, float min, float max) { return clampAngle(angle, min, max); }

void CameraRotate::Init() {
    if (!targetObject) {
        GameObject& t = world().createObject("Cam Target");
        t.transform().setPosition(transform().position() + transform().forward() * averageDistance);
        targetObject = &t;
    }
    currentDistance = desiredDistance = averageDistance;
    position = transform().position();
    rotation = currentRotation = desiredRotation = transform().rotation();
    // Signed yaw and pitch of the camera as it stands, so the first easing step keeps it there (an
    // unsigned angle would swing a camera turned to the left round to the right).
    const glm::vec3 e = transform().eulerAngles();
    xDeg = wrapAngle180(e.y);
    yDeg = wrapAngle180(e.x);
    position = targetObject->transform().position() - (rotation * glm::vec3(0, 0, 1) * currentDistance + targetOffset);
}

void CameraRotate::ease(float rate) {
    desiredRotation = quatFromEuler({yDeg, xDeg, 0.0f});
    currentRotation = transform().rotation();
    rotation = blendRotation(currentRotation, desiredRotation, rate);
    transform().setRotation(rotation);
}

void CameraRotate::onLateUpdate() {
    GameObject* target = targetObject.get();
    if (!target) return;
    const Input& in = world().services().get<Input>();
    if (in.getMouseButtonDown(0)) {
        const auto* events = world().service<ui::EventSystem>();
        dragging_ = !(events && events->isPointerOverUI());
    }
    if (!in.getMouseButton(0)) dragging_ = false;

    if (in.getMouseButton(2) && in.getKey(SDLK_LALT) && in.getKey(SDLK_LCTRL)) {
        desiredDistance += std::abs(desiredDistance) * (in.getAxis("Mouse Y") * -kFrameStep * static_cast<float>(zoomSpeed) * 0.125f);
    } else if (dragging_) {
        xDeg += in.getAxis("Mouse X") * xSpeed * kFrameStep;
        yDeg -= in.getAxis("Mouse Y") * ySpeed * kFrameStep;
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        ease(zoomDampening * kFrameStep);
        idleFrames_ = 0;
        idleTimer = 0.0f;
        idleSmooth = 0.0f;
    } else {
        // The clock counts whole frames so that the turntable starts in the same frame on every machine.
        ++idleFrames_;
        idleTimer = static_cast<float>(static_cast<double>(idleFrames_) * kFrameStep);
        if (idleTimer > rotateOnOff && rotateOnOff > 0.0f) {
            idleSmooth = std::clamp(idleSmooth + (idleSmooth + kFrameStep) * 0.005f, 0.0f, 1.0f);
            xDeg += idleSmooth * xSpeed * 0.001f;
        }
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        ease(zoomDampening * kFrameStep * 2.0f);
    }
    // A full turn of yaw is the same view: keep the number small over a long idle spin.
    if (std::abs(xDeg) > 360.0f) xDeg = std::fmod(xDeg, 360.0f);

    desiredDistance -= in.getAxis("Mouse ScrollWheel") * kFrameStep * static_cast<float>(zoomSpeed) * std::abs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = lerpClamped(currentDistance, desiredDistance, zoomDampening * kFrameStep);
    position = target->transform().position() - (rotation * glm::vec3(0, 0, 1) * currentDistance + targetOffset);
    transform().setPosition(position);
}

}  // namespace zv::game

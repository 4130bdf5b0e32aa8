/*
 * Orbits the camera round a target with inertia: drags feed two velocities, which go on turning
 * the view after release while they fade towards zero. Each late update runs from input to angles,
 * then distance, then position. The distance is shared state: the wheel and the obstacle test both
 * write it, and it scales the horizontal drag.
 */
#include "game/cameras/DragMouseOrbitDefault.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/cameras/CameraMath.h"

namespace zv::game {

float DragMouseOrbitDefault::ClampAngle(float angle, float min, float max) { return clampAngle(angle, min, max); }

void DragMouseOrbitDefault::onStart() {
    glm::vec3 e = transform().eulerAngles();
    rotationYAxis = e.y;
    rotationXAxis = e.x;
    if (auto* body = gameObject().getComponent<RigidBody>()) {
        body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
    }
}

void DragMouseOrbitDefault::onLateUpdate() {
    if (!target) {
        target = world().findWithTag("Player");
        return;
    }
    const Input& in = world().services().get<Input>();
    const ui::EventSystem* events = world().service<ui::EventSystem>();
    const bool noSelection = !events || events->currentSelected() == nullptr;
    if (in.getMouseButtonDown(0) && noSelection) {
        dragging = true;
    } else if (in.getMouseButtonUp(0) && noSelection) {
        dragging = false;
    } else if (in.getMouseButton(0) && dragging && noSelection) {
        // With an axis reading of 0.1 at distance 5 this adds 120 * 0.1 * 5 * 0.02 = 1.2 degrees
        // per frame; the vertical line, which leaves distance out, adds 0.24.
        velocityX += xSpeed * in.getAxis("Mouse X") * distance * 0.02f;
        velocityY += ySpeed * in.getAxis("Mouse Y") * 0.02f;
    }
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
    glm::quat rotation = quatFromEuler({rotationXAxis, rotationYAxis, 0.0f});
    distance = std::clamp(distance - in.getAxis("Mouse ScrollWheel") * 5.0f, distanceMin, distanceMax);
    const glm::vec3 targetPos = target->transform().position();
    RaycastHit hit;
    // A mask of 0 skips the cast. The line ends where the camera stood before this update, as the
    // new position is set further down. From distance 5, a hit at 3.2 gives 3.2 and one at 0.3
    // gives distanceMin, 0.5.
    if (Layermask != 0 && Physics::lineCast(world(), targetPos, transform().position(), hit, static_cast<uint32_t>(Layermask))) {
        // Come in to the obstacle: the camera stays on the car's side of it. The shorter distance
        // stays until the player zooms out again.
        distance = std::clamp(std::min(distance, hit.distance), distanceMin, distanceMax);
    }
    glm::vec3 position = rotation * glm::vec3(0, 0, -distance) + targetPos;
    transform().setRotation(rotation);
    transform().setPosition(position);
    const float dt = world().time().delta();
    // At 60 frames a second and smoothTime 2 the factor is about 0.033, so a frame takes off some
    // 3% of the velocity.
    velocityX = lerpClamped(velocityX, 0.0f, dt * smoothTime);
    velocityY = lerpClamped(velocityY, 0.0f, dt * smoothTime);
}

}  // namespace zv::game

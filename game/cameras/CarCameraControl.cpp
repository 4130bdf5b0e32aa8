/*
 * Adds pointer movement to a wanted yaw and pitch, lets a smoothed pair follow them, and poses the
 * world's main camera from the smoothed pair, not its own transform. Yaw is never wrapped while
 * running, so the plain damping sees no jump at a full turn.
 */
#include "game/cameras/CarCameraControl.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraMath.h"
#include "game/vehicle/Car.h"

namespace zv::game {

float cameraControl::ClampAngle(float angle, float min, float max) { return clampAngle(angle, min, max); }

void cameraControl::onStart() {
    // Euler angles read back as 0..360; a camera tilted 10 degrees up is -10, not 350, before the
    // pitch limits see it.
    const glm::vec3 e = transform().eulerAngles();
    x = wrapAngle180(e.y);
    y = wrapAngle180(e.x);
}

void cameraControl::onUpdate() {
    // Written as a negated test so that a NaN `smoothTime` is caught too.
    if (!car1 || !target || !(smoothTime > 0.0f)) {
        if (!warned_)
            log::warning(!car1 || !target ? "cameraControl: car1 or target is not set; the camera stays"
                                          : "cameraControl: smoothTime must be above 0; the camera stays");
        warned_ = true;
        return;
    }
    // Rearms the warning, so a setting that breaks again later is logged again.
    warned_ = false;
    if (!car1->controlled) return;
    const Input& in = world().services().get<Input>();
    const float dt = world().time().delta();
    x += in.getAxis("Mouse X") * xSpeed;
    y -= in.getAxis("Mouse Y") * ySpeed;
    tempX = smoothDamp(tempX, x, xSmooth, smoothTime, dt);
    tempY = smoothDamp(tempY, y, ySmooth, smoothTime, dt);  // follows this frame's unclamped pitch
    distance -= in.getAxis("Mouse ScrollWheel") * zoomSpeed;
    // From 79, a 6 degree move makes 85: the smoothed pitch has just stepped towards 85, and the
    // next frame starts from 80.
    y = ClampAngle(y, minValueY, maxValueY);
    rotation = quatFromEuler({tempY, tempX, 0.0f});
    position = rotation * glm::vec3(0, 0, -distance) + target->transform().position();
    Camera* main = Camera::main(world());
    if (!main) return;
    main->transform().setRotation(rotation);
    main->transform().setPosition(position);
}

}  // namespace zv::game

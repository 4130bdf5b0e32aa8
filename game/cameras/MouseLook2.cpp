/*
 * Turns the object from mouse movement while the left button is held off the UI. The axes setting
 * picks yaw, tilt or both; the tilt is accumulated in rotationY and the yaw is read back from the
 * transform.
 */
#include "game/cameras/MouseLook2.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace zv::game {

void MouseLook2::onStart() {
    if (auto* body = gameObject().getComponent<RigidBody>()) body->setFreezeRotation(true);
}

void MouseLook2::onUpdate() {
    const Input* input = world().service<Input>();
    if (!input || !input->getMouseButton(0)) return;
    const Input& in = *input;
    // Tested every frame, so a drag that moves onto a button stops turning the view.
    if (const auto* events = world().service<ui::EventSystem>(); events && events->isPointerOverUI()) return;
    Transform& t = transform();
    switch (axes) {
        case RotationAxes::MouseX:
            t.rotate({0.0f, in.getAxis("Mouse X") * sensitivityX, 0.0f});
            return;
        case RotationAxes::MouseXAndY: {
            const float yaw = t.localEulerAngles().y + in.getAxis("Mouse X") * sensitivityX;
            // The clamp acts on the stored sum: 58 plus an axis reading of 1 times 5 is 63, held
            // at 60, so dragging back takes effect at once.
            rotationY = std::clamp(rotationY + in.getAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
            t.setLocalEulerAngles({-rotationY, yaw, 0.0f});
            return;
        }
        // Takes MouseY and any value outside the enum; the yaw is written back as it was.
        default:
            rotationY = std::clamp(rotationY + in.getAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
            t.setLocalEulerAngles({-rotationY, t.localEulerAngles().y, 0.0f});
            return;
    }
}

}  // namespace zv::game

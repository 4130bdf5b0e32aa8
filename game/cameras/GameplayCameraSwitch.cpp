#include "game/cameras/GameplayCameraSwitch.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraOrbit.h"

namespace zv::game {

GameObject* GameplayCameraSwitch::car() {
    if (!target) target = world().findWithTag("Player");
    return target.get();
}

void GameplayCameraSwitch::NextView() { SetView((view + 1) % 3); }

void GameplayCameraSwitch::SetView(int v) {
    view = v < Chase || v > TopDown ? Chase : v;
    if (CameraOrbit* o = orbit.get()) o->setEnabled(view == Chase);
    if (auto* cam = gameObject().getComponent<Camera>()) cam->fieldOfView = view == Cockpit ? cockpitFieldOfView : chaseFieldOfView;
}

void GameplayCameraSwitch::onLateUpdate() {
    if (view == Chase) return;
    GameObject* c = car();
    if (!c) return;
    const Transform& t = c->transform();
    float yaw = t.eulerAngles().y;
    if (view == Cockpit) {
        transform().setPosition(t.transformPoint(cockpitEye));
        transform().setRotation(t.rotation() * quatFromEuler({cockpitPitch, 0.0f, 0.0f}));
    } else {
        transform().setPosition(t.position() + glm::vec3(0, topDownHeight, 0));
        transform().setRotation(quatFromEuler({90.0f, yaw, 0.0f}));  // screen up = the car's nose
    }
}

}  // namespace zv::game

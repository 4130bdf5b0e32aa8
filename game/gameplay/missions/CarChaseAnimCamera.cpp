/*
 * Aims in the late update; with no car set the heading stays as it was.
 */
#include "game/gameplay/missions/CarChaseAnimCamera.h"

#include "engine/scene/GameObject.h"

namespace zv::game {

void CarChaseAnimCamera::onLateUpdate() {
    if (GameObject* c = car.get()) transform().lookAt(c->transform().position(), {0.0f, 1.0f, 0.0f});
}

}  // namespace zv::game

/*
 * Compares the gear with the lamps' state every frame and switches them only on a change; without
 * a vehicle controller the lamps stay off.
 */
#include "game/gameplay/ReversingLights.h"

#include "engine/scene/GameObject.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {

void ReversingLights::onStart() {
    controller_ = gameObject().getComponent<VehicleController>();
    onUpdate();
}

void ReversingLights::onUpdate() {
    GameObject* l = lights.get();
    if (!l) return;
    const VehicleController* c = controller_.get();
    const bool on = c && c->gear() < 0;
    if (l->activeSelf() != on) l->setActive(on);
}

}  // namespace zv::game

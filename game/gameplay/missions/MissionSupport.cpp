/*
 * Changes the scene, the player's car and the stored coins on behalf of the missions, keeping no
 * state between calls. The car is found by its tag at each call, so callers need not hold a
 * reference to it, and a missing car is passed over.
 */
#include "game/gameplay/missions/MissionSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/shell/GameConstants.h"
#include "packages/drive/VehicleController.h"

namespace zv::game::missions {

void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

GameObject* playerCar(World& world) { return world.findWithTag("Player"); }

bool placePlayer(World& world, const Ref<GameObject>& pose, std::string_view who) {
    GameObject* car = playerCar(world);
    GameObject* at = pose.get();
    if (!car || !at) {
        log::warningf("{}: {}, the car is not moved", who, car ? "no start pose is set" : "there is no \"Player\" car");
        return false;
    }
    // Both speeds are cleared before the move, or the car would carry its old motion on from the
    // new pose. A car without a rigid body is still moved.
    if (auto* body = car->getComponent<RigidBody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    car->transform().setPosition(at->transform().position());
    car->transform().setRotation(at->transform().rotation());
    return true;
}

void setPlayerControl(World& world, bool on) {
    if (GameObject* car = playerCar(world))
        if (auto* controller = car->getComponent<VehicleController>()) controller->canControl = on;
}

void payCoins(World& world, int amount) {
    Prefs(world).addInt(GameConstants::TotalCoins, amount);  // stops at the int limit
}

bool levelLost() {
    const GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get();
    // Without a handler the level counts as not lost.
    return h && h->levelLost();
}

}  // namespace zv::game::missions

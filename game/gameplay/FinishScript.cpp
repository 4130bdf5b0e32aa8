/*
 * Schedules LevelCompleted by name when a collider tagged VehicleBody enters, then passes the
 * result to the scene's GameplayButtonsHandler if there is one.
 */
#include "game/gameplay/FinishScript.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/GameplayButtonsHandler.h"

namespace zv::game {

void FinishScript::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("VehicleBody")) invoke("LevelCompleted", kDelaySeconds);
}

void FinishScript::LevelCompleted() {
    if (GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get()) h->LevelCompleted();
}

}  // namespace zv::game

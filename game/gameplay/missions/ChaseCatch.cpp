/*
 * Ends the chase on the first touch by a "VehicleBody" collider, stopping the autopilot found on
 * this object or its parents.
 */
#include "game/gameplay/missions/ChaseCatch.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/gameplay/missions/MissionSupport.h"
#include "packages/drive/VehicleAutopilot.h"

namespace zv::game {

void ChaseCatch::onTriggerEnter(Collider& other) {
    if (caught_ || !other.gameObject().compareTag("VehicleBody")) return;
    // Set before the lost check, so a touch after a loss still releases the autopilot and uses up
    // the catch.
    caught_ = true;
    if (auto* pilot = gameObject().getComponentInParent<VehicleAutopilot>()) pilot->release();
    if (missions::levelLost()) return;
    log::info("the fleeing car is caught");
    if (GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get()) h->LevelCompleted();
}

}  // namespace zv::game

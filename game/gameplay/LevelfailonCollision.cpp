/*
 * Passes a collision begun by an object tagged "Player" on to GameplayButtonsHandler as a failed
 * level, and ignores it when no handler exists.
 */
#include "game/gameplay/LevelfailonCollision.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/GameplayButtonsHandler.h"

namespace zv::game {

void LevelfailonCollision::onCollisionBegin(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
    if (GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get()) h->LevelFailed();
}

}  // namespace zv::game

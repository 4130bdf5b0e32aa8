/*
 * Pays for a coin on contact, hides it and schedules its return by name, so Respawn must keep
 * matching that string.
 */
#include "game/gameplay/CollectCoin.h"

#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/gameplay/GameplayController.h"
#include "game/shell/GameConstants.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

void CollectCoin::onTriggerEnter(Collider& other) {
    // The tag is tested on the touching collider's own object, so a differently tagged part of the
    // same car collects nothing.
    if (!other.gameObject().compareTag("VehicleBody")) return;
    if (SoundAndMusicController* s = SoundAndMusicController::Instance.get()) s->PlayCoinsCollectSound();
    gameObject().setActive(false);
    taken_ = true;
    // Added before the UI refresh, so a refresh that reads the total finds the new one.
    Prefs(world()).addInt(GameConstants::TotalCoins, kValue);  // stops at the int limit
    if (GameplayController* c = GameplayController::Instance.get()) c->UpdateUI();
    // Runs although the coin is inactive by then.
    invoke("Respawn", static_cast<float>(ReSpawnAfter));
}

void CollectCoin::Respawn() { gameObject().setActive(true); }

}  // namespace zv::game

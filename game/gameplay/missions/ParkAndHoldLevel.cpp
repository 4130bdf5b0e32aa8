/*
 * Ends a parking level in four steps, the first three each scheduling the next: stop the clock,
 * play the cut-scene, bring the gameplay view back, complete the level.
 */
#include "game/gameplay/missions/ParkAndHoldLevel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/gameplay/Timer.h"
#include "game/gameplay/missions/MissionSupport.h"

namespace zv::game {

using missions::setShown;

void ParkAndHoldLevel::holdSucceeded() {
    // The clock has no say once the car is parked: the cut-scene must not end in time's up.
    if (Timer* t = timer.get()) t->StopTimer();
    invoke("InitAnimation", kCutDelay);
}

void ParkAndHoldLevel::InitAnimation() {
    clearMapPoints();
    stopPlayerAt(playerParkPos.get());
    setShown(gameplayUI, false);
    setShown(MainCamera, false);
    setShown(AnimationObject, true);
    setShown(blackout, false);
    invoke("EndAnimation", cutsceneSeconds);
}

void ParkAndHoldLevel::EndAnimation() {
    setShown(blackout, true);
    setShown(AnimationObject, false);
    setShown(MainCamera, true);
    setShown(gameplayUI, true);
    givePlayerControlBack();
    invoke("LevelDone", kFadeSeconds);
}

void ParkAndHoldLevel::LevelDone() {
    setShown(blackout, false);
    // Tested this late because the level can be lost while the cut-scene plays. Camera, HUD and
    // keys came back in EndAnimation and the overlay has just lifted, so the early return leaves
    // nothing hidden.
    if (missions::levelLost()) {
        log::info("the car was parked after the level was lost: nothing is completed");
        return;
    }
    if (GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get()) h->LevelCompleted();
}

}  // namespace zv::game

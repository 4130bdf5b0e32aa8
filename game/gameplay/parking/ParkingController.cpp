/*
 * Runs the pick-up sequence as three steps, each scheduling the next by name, so the strings
 * passed to invoke must match the method names registered in the parking module.
 */
#include "game/gameplay/parking/ParkingController.h"

#include "engine/scene/GameObject.h"
#include "game/gameplay/missions/MissionSupport.h"

namespace zv::game {

void ParkingController::holdSucceeded() { invoke("InitAnimation", kCutDelay); }

void ParkingController::InitAnimation() {
    clearMapPoints();
    missions::setShown(parkingObject, false);
    clearHint();  // "go to the pick-up point" is done; the next line comes after the cut-scene
    stopPlayerAt(playerPickPos.get());
    missions::setShown(gameplayUI, false);
    missions::setShown(MainCamera, false);
    missions::setShown(AnimationObject, true);
    // The overlay raised when the hold succeeded comes off last, once the rig has taken over from
    // the gameplay camera.
    missions::setShown(blackout, false);
    invoke("InitDestination", kCutsceneSeconds);
}

void ParkingController::InitDestination() {
    // Black covers the swap back, so neither the camera change nor the destination's appearance is
    // seen.
    missions::setShown(blackout, true);
    missions::setShown(destPoint, true);
    missions::setShown(AnimationObject, false);
    missions::setShown(MainCamera, true);
    missions::setShown(gameplayUI, true);
    givePlayerControlBack();
    invoke("removeBlackout", kFadeSeconds);
}

void ParkingController::removeBlackout() {
    missions::setShown(blackout, false);
    showHint(kHint);
}

}  // namespace zv::game

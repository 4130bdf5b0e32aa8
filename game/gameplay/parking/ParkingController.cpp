#include "game/gameplay/parking/ParkingController.h"

#include "engine/scene/GameObject.h"

namespace zv::game {

namespace {
void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void ParkingController::holdSucceeded() { invoke("InitAnimation", kCutDelay); }

void ParkingController::InitAnimation() {
    clearMapPoints();
    setActive(parkingObject, false);
    clearHint();  // "go to the pick-up point" is done; the next line comes after the cut-scene
    stopPlayerAt(playerPickPos.get());
    setActive(gameplayUI, false);
    setActive(MainCamera, false);
    setActive(AnimationObject, true);
    setActive(blackout, false);
    invoke("InitDestination", kCutsceneSeconds);
}

void ParkingController::InitDestination() {
    setActive(blackout, true);
    setActive(destPoint, true);
    setActive(AnimationObject, false);
    setActive(MainCamera, true);
    setActive(gameplayUI, true);
    givePlayerControlBack();
    invoke("removeBlackout", kFadeSeconds);
}

void ParkingController::removeBlackout() {
    setActive(blackout, false);
    showHint(kHint);
}

}  // namespace zv::game

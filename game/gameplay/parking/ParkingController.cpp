#include "game/gameplay/parking/ParkingController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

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
    if (ui::Text* t = helpText.get()) {
        t->text = kHint;
        if (Transform* panel = t->transform().parent()) panel->gameObject().setActive(true);
    }
}

}  // namespace zv::game

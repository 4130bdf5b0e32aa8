/*
 * Turns trigger events and frame time into a single success per bay. Entering starts the timer,
 * leaving clears it, and ParkingCheck advances it each frame while TimeStarted is set. A full
 * indicator sets succeeded_, raises the black overlay and hands over to the derived bay through
 * holdSucceeded. The hint, marker and player helpers below are there for that bay's later steps.
 */
#include "game/gameplay/parking/ParkingHold.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/gameplay/parking/HoldFill.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {

namespace {
bool levelLost() {
    // A scene with no results handler counts as not lost, so the bay still works there.
    const GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get();
    return h && h->levelLost();
}
}  // namespace

void ParkingHold::onStart() {
    // The first frame's physics step runs before the start steps: a car already standing in the
    // bay has begun its hold and keeps the indicator.
    if (TimeStarted) return;
    if (GameObject* p = Parking.get()) p->setActive(false);
}

void ParkingHold::onTriggerEnter(Collider&) {
    if (succeeded_) return;
    if (GameObject* p = Parking.get()) p->setActive(true);
    StartTimer();
}

void ParkingHold::onTriggerExit(Collider&) {
    if (succeeded_) return;
    if (GameObject* p = Parking.get()) p->setActive(false);
    ResetTimer();
}

void ParkingHold::onUpdate() { ParkingCheck(); }

void ParkingHold::StartTimer() {
    TimeStarted = true;
    TimeValue = 0.0f;
}

void ParkingHold::ResetTimer() {
    TimeStarted = false;
    TimeValue = 0.0f;
}

void ParkingHold::setFill(float fill) {
    if (GameObject* p = Parking.get())
        if (auto* image = p->getComponent<ui::Image>()) image->fillAmount = fill;
}

void ParkingHold::ParkingCheck() {
    if (!TimeStarted) return;
    if (levelLost()) {
        // Behind the time's-up or failed screen the job is over: the hold stops where it is.
        if (GameObject* p = Parking.get()) p->setActive(false);
        // With TimeStarted cleared, later frames return at once until a collider enters again.
        ResetTimer();
        return;
    }
    TimeValue += world().time().delta();
    // With maxValue 1, 2.5 s of 5 gives 0.5. holdFill returns exactly 1 at the end, so the
    // comparison below is reliable.
    value = maxValue * holdFill(TimeValue, kHoldSeconds);
    setFill(value);
    if (value < maxValue) return;
    // Set before holdSucceeded, so trigger events caused by moving the car to its pose can neither
    // restart nor cancel anything.
    succeeded_ = true;
    if (GameObject* b = blackout.get()) b->setActive(true);
    if (GameObject* p = Parking.get()) p->setActive(false);
    ResetTimer();
    holdSucceeded();
}

void ParkingHold::showHint(const char* line) {
    if (ui::Text* t = helpText.get()) {
        t->text = line;
        if (Transform* panel = t->transform().parent()) panel->gameObject().setActive(true);
    }
}

void ParkingHold::clearHint() {
    if (ui::Text* t = helpText.get()) {
        t->text.clear();
        if (Transform* panel = t->transform().parent()) panel->gameObject().setActive(false);
    }
}

void ParkingHold::clearMapPoints() {
    for (GameObject* marker : world().findAllWithTag("MapPoint")) world().destroy(*marker);
}

void ParkingHold::stopPlayerAt(GameObject* pose) {
    GameObject* player = world().findWithTag("Player");
    if (!player) return;
    if (auto* body = player->getComponent<RigidBody>()) {
        // Without this the car would carry its old motion into the new pose. A null pose stops it
        // where it stands.
        body->setVelocity(glm::vec3(0.0f));
        body->angularVelocity = glm::vec3(0.0f);
    }
    if (pose) {
        player->transform().setPosition(pose->transform().position());
        player->transform().setRotation(pose->transform().rotation());
    }
    if (auto* car = player->getComponent<VehicleController>()) car->canControl = false;
}

void ParkingHold::givePlayerControlBack() {
    if (GameObject* player = world().findWithTag("Player"))
        if (auto* car = player->getComponent<VehicleController>()) car->canControl = true;
}

}  // namespace zv::game

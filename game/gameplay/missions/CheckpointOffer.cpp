/*
 * Shows a mission offer while the car's body is in the volume and starts the mission on accepting.
 * LevelStart() swaps the world over behind the black overlay, then schedules RemoveBlackOut(),
 * which the timed kind extends with its countdown.
 */
#include "game/gameplay/missions/CheckpointOffer.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/Timer.h"
#include "game/gameplay/missions/CarArrow.h"
#include "game/gameplay/missions/MissionSupport.h"

namespace zv::game {

using missions::setShown;

void CheckpointOffer::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("VehicleBody")) return;
    // LevelStart is handed over as the accept action; the texts come from the derived class.
    offer_.show(*this, &CheckpointOffer::LevelStart, acceptButton, title, description, UI, titleText(),
                descriptionText());
}

void CheckpointOffer::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("VehicleBody")) offer_.withdraw(acceptButton, UI);
}

void CheckpointOffer::LevelStart() {
    offer_.forget(acceptButton);
    setShown(blackout, true);
    for (const Ref<GameObject>& job : otherJobs) setShown(job, false);
    missions::placePlayer(world(), playerPosition, "checkpoint mission");
    // Only the first arrow found is shown; a world without one still starts the mission.
    const std::vector<CarArrow*> arrows = world().findObjectsOfType<CarArrow>(true);
    if (!arrows.empty()) arrows.front()->gameObject().setActive(true);
    setShown(levelObject, true);
    setShown(UI, false);
    setShown(checkpointSlot, true);
    if (GameplayController* c = GameplayController::Instance.get()) c->UpdateFreeModeCheckPointsText();
    // The offer cannot be entered again; its scheduled call below still runs.
    gameObject().setActive(false);
    invoke("RemoveBlackOut", kBlackoutSeconds);
}

void CheckpointOffer::RemoveBlackOut() { setShown(blackout, false); }

// The countdown starts once the overlay is lifted, so the second behind black costs the player
// nothing. 9000 sixtieths are 9000 / 60 = 150 s.
void TimedCheckpointLevel::RemoveBlackOut() {
    CheckpointOffer::RemoveBlackOut();
    setShown(time, true);
    if (Timer* t = timer.get()) t->StartTimer(kCountdown);
}

}  // namespace zv::game

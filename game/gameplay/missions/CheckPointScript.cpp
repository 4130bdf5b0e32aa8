/*
 * Passing a checkpoint either shows the next one or, at the end of the chain, schedules JobDone(),
 * which in turn schedules RemoveUI() to complete the level. Both are scheduled by method name, so
 * a renamed method needs its string changed as well.
 */
#include "game/gameplay/missions/CheckPointScript.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/Timer.h"
#include "game/gameplay/missions/MissionSupport.h"

namespace zv::game {

using missions::setShown;

void CheckPointScript::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("VehicleBody")) return;
    // Deactivated at once: the car's other colliders or a second frame inside cannot pass it again.
    gameObject().setActive(false);
    if (GameObject* next = nextChk.get()) next->setActive(true);
    else invoke("JobDone", kPayDelay);
    if (GameplayController* c = GameplayController::Instance.get()) {
        ++c->checkpointsPassed;
        c->UpdateCheckPointsText();
    }
}

// The lost state is read once and decides payment, panel and completion together; the other offers
// return and the countdown stops either way.
void CheckPointScript::JobDone() {
    // A chain finished behind the time's-up or failed screen earns nothing.
    const bool lost = missions::levelLost();
    if (!lost) missions::payCoins(world(), kReward);
    setShown(blackOut, false);
    for (const Ref<GameObject>& job : otherJobs) setShown(job, true);
    if (!lost) setShown(coinsRewardUI, true);
    if (GameplayController* c = GameplayController::Instance.get()) c->UpdateUI();
    if (GameObject* arrow = world().find("CarArrow")) arrow->setActive(false);
    setShown(time, false);
    // Stopped before the panel's delay, so the countdown does not run on while the reward is
    // showing.
    if (Timer* t = timer.get()) t->StopTimer();
    if (lost) {
        log::info("checkpoint chain finished after the level was lost: no reward");
        return;
    }
    // Reached only when the level was not lost, so a lost chain never gets to LevelCompleted()
    // from here.
    invoke("RemoveUI", kRewardPanelSeconds);
}

void CheckPointScript::RemoveUI() {
    setShown(coinsRewardUI, false);
    if (GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get()) h->LevelCompleted();
}

}  // namespace zv::game

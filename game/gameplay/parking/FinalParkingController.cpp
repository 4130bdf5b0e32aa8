/*
 * Finishes the drop-off job in scheduled steps: initAnimation plays the cut-scene, JobDone pays
 * and restores the gameplay view, removeBlackout shows the result and RemoveUI closes the reward
 * panel. The flag paid_ links them: it blocks a second payment and decides whether the panel
 * appears.
 */
#include "game/gameplay/parking/FinalParkingController.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/missions/MissionSupport.h"
#include "engine/scene/World.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/gameplay/GameplayController.h"
#include "game/shell/GameConstants.h"

namespace zv::game {

void FinalParkingController::holdSucceeded() { invoke("initAnimation", kCutDelay); }

void FinalParkingController::initAnimation() {
    clearMapPoints();
    clearHint();  // the destination is reached: the job's last line must not outlive it
    missions::setShown(gameplayUI, false);
    // The bay can no longer be entered; the steps scheduled below still run.
    gameObject().setActive(false);
    stopPlayerAt(playerDropPos.get());
    missions::setShown(MainCamera, false);
    missions::setShown(AnimationObject, true);
    missions::setShown(blackout, false);
    invoke("JobDone", kCutsceneSeconds);
}

void FinalParkingController::JobDone() {
    missions::setShown(blackout, true);
    const GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get();
    if (paid_) {
        log::warning("the drop-off job has already paid");
    } else if (h && h->levelLost()) {
        // A lost level skips just the payment. The lines after the branches still run, or the
        // player would be left in the cut-scene view without controls.
        log::info("the drop-off job finished after the level was lost: nothing is paid");
    } else {
        Prefs(world()).addInt(GameConstants::TotalCoins, kReward);  // stops at the int limit
        paid_ = true;
    }
    missions::setShown(AnimationObject, false);
    missions::setShown(gameplayUI, true);
    missions::setShown(MainCamera, true);
    givePlayerControlBack();
    invoke("removeBlackout", kFadeSeconds);
}

void FinalParkingController::removeBlackout() {
    missions::setShown(blackout, false);
    if (paid_) missions::setShown(coinsRewardUI, true);
    // JobDone changes only the stored total, so the readout is refreshed here, once the overlay is
    // off.
    if (GameplayController* c = GameplayController::Instance.get()) c->UpdateUI();
    invoke("RemoveUI", kRewardSeconds);
}

void FinalParkingController::RemoveUI() { missions::setShown(coinsRewardUI, false); }

}  // namespace zv::game

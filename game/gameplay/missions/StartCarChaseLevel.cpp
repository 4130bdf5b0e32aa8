/*
 * Opens the car chase as a chain of delayed steps: AnimationStart blacks out the screen and places
 * the car, StartAnim plays the intro in slow motion, and LevelStart begins the chase and its
 * countdown. The chain is entered from onStart after a delay or through the accept button.
 * LevelStart has to undo what the earlier steps changed: time scale, camera, HUD, keys and
 * on-screen controls.
 */
#include "game/gameplay/missions/StartCarChaseLevel.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/gameplay/Timer.h"
#include "game/gameplay/missions/MissionSupport.h"

namespace zv::game {

using missions::kOfferTag;
using missions::setShown;

void StartCarChaseLevel::onStart() { invoke("AnimationStart", kAutoStartDelay); }

void StartCarChaseLevel::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(kOfferTag)) return;
    offer_.show(*this, &StartCarChaseLevel::AnimationStart, acceptButton, title, description, UI, "Car Chase",
                "Chase the fast moving car before it causes any Damage.");
}

void StartCarChaseLevel::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag(kOfferTag)) offer_.withdraw(acceptButton, UI);
}

void StartCarChaseLevel::AnimationStart() {
    offer_.forget(acceptButton);
    setShown(blackout, true);
    setShown(mobileControls, false);
    // The intro is a cut-scene: the player's keys must not move the car meanwhile.
    missions::setPlayerControl(world(), false);
    missions::placePlayer(world(), playerPosition, "car chase");
    setShown(UI, false);
    invoke("StartAnim", kBlackoutSeconds);
}

void StartCarChaseLevel::StartAnim() {
    world().time().setTimeScale(kIntroTimeScale);
    setShown(MainCamera, false);
    setShown(gameplayUI, false);
    setShown(ChaseAnim, true);
    invoke("LevelStart", kIntroSeconds);
    // Called directly, not scheduled, so the overlay lifts in the same step that shows the intro.
    RemoveBlackOut();
}

void StartCarChaseLevel::LevelStart() {
    // Delays run in game time, so at a scale of 0.2 the one-second wait for the overlay below
    // would last five real seconds.
    world().time().setTimeScale(1.0f);
    setShown(blackout, true);
    setShown(ChaseAnim, false);
    setShown(MainCamera, true);
    setShown(gameplayUI, true);
    if (GameObject* car = missions::playerCar(world())) {
        // Index 2 needs at least three children. A car with fewer gets a warning, and the chase
        // begins all the same.
        if (car->transform().childCount() > kChaseChild)
            car->transform().child(kChaseChild)->gameObject().setActive(true);
        else
            log::warningf("car chase: the player's car has {} children, none to show at index {}",
                          car->transform().childCount(), kChaseChild);
    }
    missions::setPlayerControl(world(), true);
    setShown(intelligentCar, true);
    setShown(mobileControls, true);
    invoke("RemoveBlackOut", kBlackoutSeconds);
    setShown(time, true);
    if (Timer* t = timer.get()) t->StartTimer(kCountdown);
}

void StartCarChaseLevel::RemoveBlackOut() { setShown(blackout, false); }

}  // namespace zv::game

/*
 * Offers the pick-and-drop job while a collider with the offer tag is in the trigger. On accept,
 * LevelStart swaps the offers for the job under the black overlay, and RemoveBlackOut later lifts
 * it and shows the hint.
 */
#include "game/gameplay/missions/StartPickDropLevel.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/missions/MissionSupport.h"

namespace zv::game {

using missions::kOfferTag;
using missions::setShown;

void StartPickDropLevel::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(kOfferTag)) return;
    offer_.show(*this, &StartPickDropLevel::LevelStart, acceptButton, title, description, pickDropUI, "Pick N Drop",
                "Pick Up The passenger from point shown in map and drop to the destination position.");
}

void StartPickDropLevel::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag(kOfferTag)) offer_.withdraw(acceptButton, pickDropUI);
}

void StartPickDropLevel::LevelStart() {
    offer_.forget(acceptButton);
    setShown(blackout, true);
    for (const Ref<GameObject>& job : otherJobs) setShown(job, false);
    // Comes after the loop, so the job ends up visible even if its root is also listed in
    // otherJobs.
    setShown(levelObject, true);
    setShown(pickDropUI, false);
    // The offer cannot be entered again; its scheduled call still runs.
    gameObject().setActive(false);
    invoke("RemoveBlackOut", kBlackoutSeconds);
}

void StartPickDropLevel::RemoveBlackOut() {
    setShown(blackout, false);
    if (ui::Text* hint = helpText.get()) {
        hint->text = "Go to The Pickup Point Shown in the Map";
        // A label without a parent gets its text but has no panel to show.
        if (Transform* panel = hint->transform().parent()) panel->gameObject().setActive(true);
    }
}

}  // namespace zv::game

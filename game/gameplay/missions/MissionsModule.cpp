// The missions module: checkpoint chains and their offers, the guiding arrow, the car chase with
// its intro camera, mover and catch volume, the pick-and-drop offer and the park-and-hold level's
// bay, as scene files name them;
// and the "chase" script step that drives the player's car after a fleeing one.
#include "engine/app/Module.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Timer.h"
#include "game/gameplay/missions/CarArrow.h"
#include "game/gameplay/missions/CarChaseAnimCamera.h"
#include "game/gameplay/missions/ChaseCatch.h"
#include "game/gameplay/missions/ChaseStep.h"
#include "game/gameplay/missions/CheckPointScript.h"
#include "game/gameplay/missions/CheckpointOffer.h"
#include "game/gameplay/missions/CutSceneMover.h"
#include "game/gameplay/missions/ParkAndHoldLevel.h"
#include "game/gameplay/missions/StartCarChaseLevel.h"
#include "game/gameplay/missions/StartPickDropLevel.h"

namespace zv::game {

namespace {

/// A base class's member as a member of T (the builder names fields of T).
template <class T, class V, class B>
V T::*memberOf(V B::*m) {
    // The conversion itself is implicit; what the function adds is the result type. T is given by
    // the caller, V and B are deduced, and the line compiles only where T derives from B.
    return m;
}

/// The fields both checkpoint offers share, in the untimed offer's order; the timed one adds its
/// countdown and HUD slot.
template <class T>
void offerFields(TypeBuilder<T>& t) {
    // With T = TimedCheckpointLevel this yields a member pointer of TimedCheckpointLevel. Writing
    // &T::UI would not do, because for an inherited member C++ still gives the pointer the type of
    // the base that declares it.
    t.field("UI", memberOf<T>(&CheckpointOffer::UI), Required);
    t.field("title", memberOf<T>(&CheckpointOffer::title), Required);
    t.field("description", memberOf<T>(&CheckpointOffer::description), Required);
    t.field("playerPosition", memberOf<T>(&CheckpointOffer::playerPosition), Required);
    t.field("levelObject", memberOf<T>(&CheckpointOffer::levelObject), Required);
    t.field("blackout", memberOf<T>(&CheckpointOffer::blackout), Required);
    t.field("checkpointSlot", memberOf<T>(&CheckpointOffer::checkpointSlot), Required);
    t.field("acceptButton", memberOf<T>(&CheckpointOffer::acceptButton), Required);
    // The one field of this list without Required, so a scene may leave it out.
    t.field("otherJobs", memberOf<T>(&CheckpointOffer::otherJobs));
    t.method("LevelStart", &CheckpointOffer::LevelStart);
    t.method("RemoveBlackOut", &CheckpointOffer::RemoveBlackOut);
}

// Adds each component type under the name that scene files use, then registers the chase step.
// Each lambda receives a builder for its own type and lists the fields and methods by name.
// Required marks what a scene has to wire; unmarked fields may stay at their defaults.
void registerMissionTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<CheckPointScript>("CheckPointScript", [](TypeBuilder<CheckPointScript>& t) {
        // Only the last checkpoint of a chain uses the overlay, reward panel and countdown.
        t.field("nextChk", &CheckPointScript::nextChk);
        t.field("blackOut", &CheckPointScript::blackOut);
        t.field("coinsRewardUI", &CheckPointScript::coinsRewardUI);
        t.field("time", &CheckPointScript::time);
        t.field("timer", &CheckPointScript::timer);
        t.field("otherJobs", &CheckPointScript::otherJobs);
        t.method("JobDone", &CheckPointScript::JobDone);
        t.method("RemoveUI", &CheckPointScript::RemoveUI);
    });
    reg.add<TimedCheckpointLevel>("TimedCheckpointLevel", [](TypeBuilder<TimedCheckpointLevel>& t) {
        // T is deduced from the builder, so one shared list serves both offers and a field added
        // there reaches both.
        offerFields(t);
        t.field("timer", &TimedCheckpointLevel::timer, Required);
        t.field("time", &TimedCheckpointLevel::time, Required);
    });
    reg.add<TimeLessCheckpointsLevel>("TimeLessCheckpointsLevel",
                                      [](TypeBuilder<TimeLessCheckpointsLevel>& t) { offerFields(t); });
    // Added by name alone: there is no field to wire and no method to call by name.
    reg.add<CarArrow>("CarArrow");
    reg.add<StartCarChaseLevel>("StartCarChaseLevel", [](TypeBuilder<StartCarChaseLevel>& t) {
        // The offer's panel and button are optional: a chase placed without an offer volume
        // starts on its own.
        t.field("UI", &StartCarChaseLevel::UI);
        t.field("title", &StartCarChaseLevel::title);
        t.field("description", &StartCarChaseLevel::description);
        t.field("playerPosition", &StartCarChaseLevel::playerPosition, Required);
        t.field("ChaseAnim", &StartCarChaseLevel::ChaseAnim, Required);
        t.field("intelligentCar", &StartCarChaseLevel::intelligentCar, Required);
        t.field("blackout", &StartCarChaseLevel::blackout, Required);
        // With no button, MissionOffer::show adds no listener, and the call scheduled in onStart
        // is what begins the chase.
        t.field("acceptButton", &StartCarChaseLevel::acceptButton);
        t.field("timer", &StartCarChaseLevel::timer, Required);
        // Here time is the object of the HUD slot, not a number; the length of the countdown is
        // the constant kCountdown.
        t.field("time", &StartCarChaseLevel::time, Required);
        t.field("mobileControls", &StartCarChaseLevel::mobileControls, Required);
        t.field("MainCamera", &StartCarChaseLevel::MainCamera, Required);
        // May stay empty because it is switched through setShown, which skips an empty reference.
        t.field("gameplayUI", &StartCarChaseLevel::gameplayUI);
        // StartCarChaseLevel passes all four names to invoke as strings, which the compiler does
        // not check. A renamed method needs its string changed here and at each invoke.
        t.method("AnimationStart", &StartCarChaseLevel::AnimationStart);
        t.method("StartAnim", &StartCarChaseLevel::StartAnim);
        t.method("LevelStart", &StartCarChaseLevel::LevelStart);
        t.method("RemoveBlackOut", &StartCarChaseLevel::RemoveBlackOut);
    });
    reg.add<CarChaseAnimCamera>("CarChaseAnimCamera", [](TypeBuilder<CarChaseAnimCamera>& t) {
        t.field("car", &CarChaseAnimCamera::car, Required);
    });
    reg.add<CutSceneMover>("CutSceneMover", [](TypeBuilder<CutSceneMover>& t) {
        t.field("velocity", &CutSceneMover::velocity);
        t.field("turnRate", &CutSceneMover::turnRate);
    });
    reg.add<ChaseCatch>("ChaseCatch");
    reg.add<StartPickDropLevel>("StartPickDropLevel", [](TypeBuilder<StartPickDropLevel>& t) {
        t.field("pickDropUI", &StartPickDropLevel::pickDropUI, Required);
        t.field("title", &StartPickDropLevel::title, Required);
        t.field("description", &StartPickDropLevel::description, Required);
        t.field("levelObject", &StartPickDropLevel::levelObject, Required);
        t.field("blackout", &StartPickDropLevel::blackout, Required);
        t.field("acceptButton", &StartPickDropLevel::acceptButton, Required);
        // An empty list is fine: LevelStart loops over it and hides nothing.
        t.field("otherJobs", &StartPickDropLevel::otherJobs);
        // Wire the label, not its panel: RemoveBlackOut writes the text here and then activates
        // the label's parent object.
        t.field("helpText", &StartPickDropLevel::helpText, Required);
        // LevelStart reaches the accept button as a member pointer; RemoveBlackOut is the one
        // scheduled by its name.
        t.method("LevelStart", &StartPickDropLevel::LevelStart);
        t.method("RemoveBlackOut", &StartPickDropLevel::RemoveBlackOut);
    });
    reg.add<ParkAndHoldLevel>("ParkAndHoldLevel", [](TypeBuilder<ParkAndHoldLevel>& t) {
        // Parking and blackout belong to the base ParkingHold and so need memberOf; the fields
        // after them are declared in ParkAndHoldLevel, and their pointers already have the right
        // type.
        t.field("Parking", memberOf<ParkAndHoldLevel>(&ParkingHold::Parking), Required);
        t.field("blackout", memberOf<ParkAndHoldLevel>(&ParkingHold::blackout), Required);
        t.field("gameplayUI", &ParkAndHoldLevel::gameplayUI, Required);
        t.field("AnimationObject", &ParkAndHoldLevel::AnimationObject, Required);
        t.field("playerParkPos", &ParkAndHoldLevel::playerParkPos, Required);
        t.field("MainCamera", &ParkAndHoldLevel::MainCamera, Required);
        t.field("timer", &ParkAndHoldLevel::timer);
        // When a scene leaves this out the class default of 5 seconds holds, and EndAnimation
        // follows InitAnimation by that much.
        t.field("cutsceneSeconds", &ParkAndHoldLevel::cutsceneSeconds);
        t.method("InitAnimation", &ParkAndHoldLevel::InitAnimation);
        t.method("EndAnimation", &ParkAndHoldLevel::EndAnimation);
        t.method("LevelDone", &ParkAndHoldLevel::LevelDone);
    });
    // The chase step is used by scripts and not placed as a component, so it goes to the script
    // runner instead of the type registry.
    ChaseStep::registerWithScriptRunner();
}

// The function is passed by address together with the module's name. The object stands at
// namespace scope, so no other code in this file has to call the registration.
const ModuleRegistration kModule{"missions", &registerMissionTypes};

}  // namespace
}  // namespace zv::game

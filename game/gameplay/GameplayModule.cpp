// The gameplay module: the career scene's controller, result flow, countdown, control schemes,
// pickups, hazards, finish lines, relays and the minimap, as scene files name them.
#include "engine/app/Module.h"
#include "engine/render/Texture.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Reflection.h"
#include "game/shell/GameConstants.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraOrbit.h"
#include "game/gameplay/CarControls.h"
#include "game/gameplay/CollectCoin.h"
#include "game/gameplay/CollisionAndTriggerHandler.h"
#include "game/gameplay/DeviceHints.h"
#include "game/gameplay/FailAndComplete.h"
#include "game/gameplay/FinishScript.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GearIndicator.h"
#include "game/gameplay/ImpactSparks.h"
#include "game/gameplay/LevelfailonCollision.h"
#include "game/gameplay/Minimap.h"
#include "game/gameplay/MinimapRoads.h"
#include "game/gameplay/ResultJingle.h"
#include "game/gameplay/ReversingLights.h"
#include "game/gameplay/Timer.h"
#include "game/gameplay/TouchControlsSwitch.h"
#include "game/gameplay/TyreSpin.h"
#include "game/gameplay/speedCheck.h"
#include "packages/sky/SkyCycle.h"

namespace zv::game {

namespace {

// Ties the names used in scene files to C++ types, fields and methods. The strings are independent
// of the C++ identifiers: a member can be renamed in code without touching scenes, but changing a
// string breaks the scene files that use it.
void registerGameplayTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<GameplayController>("GameplayController", [](TypeBuilder<GameplayController>& t) {
        // The position in this list is the level number, from 0, that is saved under
        // SelectedLevelCareeMode and compared with UnlockedLevels. Reordering the entries
        // therefore changes which level a saved number opens.
        t.field("levelsInfo", &GameplayController::levelsInfo, Required);
        // The controller sends the player to the level list when the saved level number lies past
        // the table.
        t.loadsScene(GameConstants::LevelSelection);
        t.field("vehicle", &GameplayController::vehicle, Required);
        t.field("careerMode", &GameplayController::careerMode, Required);
        t.field("environment", &GameplayController::environment, Required);
        t.field("skyManager", &GameplayController::skyManager, Required);
        // Shown for a checkpoint level and hidden for the others by setUpLevel, so its state in
        // the scene file does not last in career mode.
        t.field("checkpointSlot", &GameplayController::checkpointSlot, Required);
        t.field("TimeSlot", &GameplayController::TimeSlot, Required);
        t.field("timer", &GameplayController::timer, Required);
        t.field("LevelObjectiveText", &GameplayController::LevelObjectiveText, Required);
        t.field("coinsText", &GameplayController::coinsText, Required);
        t.field("speedText", &GameplayController::speedText, Required);
        // Two methods write this one text: UpdateCheckPointsText with the level's own total,
        // UpdateFreeModeCheckPointsText with the fixed 17.
        t.field("checkpointsText", &GameplayController::checkpointsText, Required);
        // Not marked Required: setUpLevel checks it for null and then leaves the camera alone.
        t.field("gameplayCamera", &GameplayController::gameplayCamera);
        t.method("UpdateUI", &GameplayController::UpdateUI);
        t.method("UpdateCheckPointsText", &GameplayController::UpdateCheckPointsText);
        t.method("UpdateFreeModeCheckPointsText", &GameplayController::UpdateFreeModeCheckPointsText);
        t.method("InitObjective", &GameplayController::InitObjective);
    });
    reg.add<GameplayButtonsHandler>("GameplayButtonsHandler", [](TypeBuilder<GameplayButtonsHandler>& t) {
        t.field("gameCompleteScreen", &GameplayButtonsHandler::gameCompleteScreen, Required);
        // Home leads to the main menu and the level list button to LevelSelection. Restart and
        // Next reload the active scene, so they add no fixed name here.
        t.loadsScene(GameConstants::MainMenu);
        t.loadsScene(GameConstants::LevelSelection);
        t.field("gameFailScreen", &GameplayButtonsHandler::gameFailScreen, Required);
        t.field("gamePauseScreen", &GameplayButtonsHandler::gamePauseScreen, Required);
        t.field("timeUpScreen", &GameplayButtonsHandler::timeUpScreen, Required);
        // May be left out: showScreen takes a null screen as nothing to do, though ShowObjective
        // still pauses the countdown before it gets there.
        t.field("objectiveScreen", &GameplayButtonsHandler::objectiveScreen);
        t.field("RateUsScreen", &GameplayButtonsHandler::RateUsScreen, Required);
        t.field("nextButton", &GameplayButtonsHandler::nextButton);
        // This button decides whether Next is touched at all. When it is set, completing level 9
        // of a table of 10 (9 + 1 >= 10) hides Next and shows the list; when it is not, Next stays
        // as the scene has it.
        t.field("levelListButton", &GameplayButtonsHandler::levelListButton);
        // Lit from the front of the list: with 2 stars earned, entries 0 and 1 light up and the
        // rest are dimmed, so list them in the order they should fill.
        t.field("stars", &GameplayButtonsHandler::stars);
        t.field("starsText", &GameplayButtonsHandler::starsText);
        // Pays 500 coins, and opens one more level only when the newest open one was played:
        // playing level 3 with UnlockedLevels at 4 raises it to 5, replaying level 1 does not.
        t.method("LevelCompleted", &GameplayButtonsHandler::LevelCompleted);
        t.method("LevelFailed", &GameplayButtonsHandler::LevelFailed);
        t.method("TimesUp", &GameplayButtonsHandler::TimesUp);
        t.method("PauseButtonPressed", &GameplayButtonsHandler::PauseButtonPressed);
        t.method("ResumeButtonPressed", &GameplayButtonsHandler::ResumeButtonPressed);
        t.method("RestartButtonPressed", &GameplayButtonsHandler::RestartButtonPressed);
        t.method("HomeButtonPressed", &GameplayButtonsHandler::HomeButtonPressed);
        t.method("NextButtonPressed", &GameplayButtonsHandler::NextButtonPressed);
        t.method("LevelListButtonPressed", &GameplayButtonsHandler::LevelListButtonPressed);
        // Yes writes 10 to the counter and No writes 0. The dialogue opens when a start reads
        // exactly 2, so after No the starts read 0, 1 and then 2, while after Yes the count only
        // moves further from 2.
        t.method("RateUsYesPressed", &GameplayButtonsHandler::RateUsYesPressed);
        t.method("RateUsNoPressed", &GameplayButtonsHandler::RateUsNoPressed);
        t.method("ShowRateUsDialogue", &GameplayButtonsHandler::ShowRateUsDialogue);
        t.method("ShowObjective", &GameplayButtonsHandler::ShowObjective);
        // Resumes the countdown only in mode 0 on a timed level. LevelObjectiveOKButtonPressed
        // resumes it without that check and also sets the time scale to 1, so the two are not
        // interchangeable on a button.
        t.method("HideObjective", &GameplayButtonsHandler::HideObjective);
        t.method("LevelObjectiveOKButtonPressed", &GameplayButtonsHandler::LevelObjectiveOKButtonPressed);
    });
    reg.add<Timer>("Timer", [](TypeBuilder<Timer>& t) {
        t.field("TimerText", &Timer::TimerText, Required);
        t.field("HurryText", &Timer::HurryText);
        t.field("Interval", &Timer::Interval);
        t.method("StartTimer", &Timer::StartTimer);
        t.method("StopTimer", &Timer::StopTimer);
        // GameplayButtonsHandler also calls this directly, for the pause screen, the objective
        // panel and the results, so the scene's buttons need not pause the timer themselves.
        t.method("PauseTimer", &Timer::PauseTimer);
        t.method("ResumeTimer", &Timer::ResumeTimer);
        t.method("TimeOver", &Timer::TimeOver);
        t.method("HideHurry", &Timer::HideHurry);
        t.method("ResetTimer", &Timer::ResetTimer);
        t.method("TimerTickMS", &Timer::TimerTickMS);
        t.method("InitHurry", &Timer::InitHurry);
    });
    reg.add<CarControls>("CarControls", [](TypeBuilder<CarControls>& t) {
        t.field("autoRaceFeatureIntegrated", &CarControls::autoRaceFeatureIntegrated);
        t.field("raceButton", &CarControls::raceButton);
        t.field("secondBreakButton", &CarControls::secondBreakButton);
        t.field("controlImage", &CarControls::controlImage, Required);
        t.field("steering", &CarControls::steering, Required);
        t.field("mobileTilt", &CarControls::mobileTilt, Required);
        // The spelling is part of the scene format: a scene file has to write the name exactly as
        // it stands here.
        t.field("simpleuttons", &CarControls::simpleuttons, Required);
        t.field("controlLabel", &CarControls::controlLabel);
        t.field("rumbleMinImpactSpeed", &CarControls::rumbleMinImpactSpeed);
        t.field("rumbleFullImpactSpeed", &CarControls::rumbleFullImpactSpeed);
        t.field("rumbleLongestMs", &CarControls::rumbleLongestMs);
        t.method("changeControls", &CarControls::changeControls);
        t.method("setSimpleButtonsControls", &CarControls::setSimpleButtonsControls);
        t.method("setSteeringControls", &CarControls::setSteeringControls);
        t.method("setAccelerometerControls", &CarControls::setAccelerometerControls);
        t.method("setAutoRace", &CarControls::setAutoRace);
    });
    // The completed screen counts these components under the level's root object to work out the
    // stars, so adding a coin to a level changes what a player must collect.
    reg.add<CollectCoin>("CollectCoin", [](TypeBuilder<CollectCoin>& t) {
        t.field("ReSpawnAfter", &CollectCoin::ReSpawnAfter);
        t.method("Respawn", &CollectCoin::Respawn);
    });
    reg.add<speedCheck>("speedCheck", [](TypeBuilder<speedCheck>& t) {
        t.field("minSpeed", &speedCheck::minSpeed);
        t.field("bitCoinsReward", &speedCheck::bitCoinsReward);
        t.field("coinsRewardUI", &speedCheck::coinsRewardUI);
        t.method("removeRewardUI", &speedCheck::removeRewardUI);
    });
    reg.add<FinishScript>("FinishScript", [](TypeBuilder<FinishScript>& t) {
        // Has to match the name FinishScript::onTriggerEnter passes to invoke, since the delayed
        // call is looked up by that string. The handler's LevelCompleted is a separate entry under
        // its own type.
        t.method("LevelCompleted", &FinishScript::LevelCompleted);
    });
    // Registered by name alone: no field or method of it is offered to scene files.
    reg.add<LevelfailonCollision>("LevelfailonCollision");
    reg.add<CollisionAndTriggerHandler>("CollisionAndTriggerHandler", [](TypeBuilder<CollisionAndTriggerHandler>& t) {
        t.field("comparingTag", &CollisionAndTriggerHandler::comparingTag);
        t.field("isCollisionToBeCalled", &CollisionAndTriggerHandler::isCollisionToBeCalled);
        t.field("isDestroyAfterCollision", &CollisionAndTriggerHandler::isDestroyAfterCollision);
        t.field("collisionCallBack", &CollisionAndTriggerHandler::collisionCallBack);
        t.field("isTriggerToBeCalled", &CollisionAndTriggerHandler::isTriggerToBeCalled);
        t.field("isDestroyAfterTrigger", &CollisionAndTriggerHandler::isDestroyAfterTrigger);
        t.field("triggerCallBack", &CollisionAndTriggerHandler::triggerCallBack);
    });
    reg.add<TyreSpin>("TyreSpin", [](TypeBuilder<TyreSpin>& t) {
        t.field("speed", &TyreSpin::speed);
        t.field("x", &TyreSpin::x);
        t.field("y", &TyreSpin::y);
        t.field("z", &TyreSpin::z);
    });
    // The type is empty, yet it needs its entry because level objects in scene files carry it.
    reg.add<FailAndComplete>("FailAndComplete");
    reg.add<Minimap>("Minimap", [](TypeBuilder<Minimap>& t) {
        t.field("range", &Minimap::range);
        t.field("dotSprite", &Minimap::dotSprite);
        t.field("dotColor", &Minimap::dotColor);
        t.field("dotSize", &Minimap::dotSize);
        t.field("pointTag", &Minimap::pointTag);
        t.field("rotateWithPlayer", &Minimap::rotateWithPlayer);
    });
    reg.add<TouchControlsSwitch>("TouchControlsSwitch", [](TypeBuilder<TouchControlsSwitch>& t) {
        t.field("touchOnly", &TouchControlsSwitch::touchOnly, Required);
        t.field("withoutTouch", &TouchControlsSwitch::withoutTouch);
    });
    reg.add<DeviceHints>("DeviceHints", [](TypeBuilder<DeviceHints>& t) {
        t.field("label", &DeviceHints::label, Required);
        // The three texts are stored with their braces, such as "{throttle}", and filled in at run
        // time. The names inside must be actions of the ActionMap, or a "?" shows in their place.
        // This text also serves the mouse and the case of no device.
        t.field("keyboardText", &DeviceHints::keyboardText);
        t.field("gamepadText", &DeviceHints::gamepadText);
        t.field("touchText", &DeviceHints::touchText);
    });
    reg.add<GearIndicator>("GearIndicator", [](TypeBuilder<GearIndicator>& t) {
        t.field("label", &GearIndicator::label, Required);
        t.field("driveColor", &GearIndicator::driveColor);
        t.field("reverseColor", &GearIndicator::reverseColor);
    });
    reg.add<ImpactSparks>("ImpactSparks", [](TypeBuilder<ImpactSparks>& t) {
        t.field("sparkPrefab", &ImpactSparks::sparkPrefab, Required);
        t.field("minImpactSpeed", &ImpactSparks::minImpactSpeed);
        t.field("sparksPerMetrePerSecond", &ImpactSparks::sparksPerMetrePerSecond);
        t.field("poolSize", &ImpactSparks::poolSize);
        t.field("lifeSeconds", &ImpactSparks::lifeSeconds);
        t.field("throwSpeed", &ImpactSparks::throwSpeed);
    });
    reg.add<ReversingLights>("ReversingLights", [](TypeBuilder<ReversingLights>& t) {
        t.field("lights", &ReversingLights::lights, Required);
    });
    reg.add<MinimapRoads>("MinimapRoads", [](TypeBuilder<MinimapRoads>& t) {
        t.field("roadTag", &MinimapRoads::roadTag);
        // An inherited member's address has the base class's pointer type. The casts here and
        // below turn it into a MinimapRoads member pointer, so that it matches the type this
        // builder is made for.
        t.field("color", static_cast<glm::vec4 MinimapRoads::*>(&ui::Graphic::color));
        t.field("raycastTarget", static_cast<bool MinimapRoads::*>(&ui::Graphic::raycastTarget));
    });
    reg.add<ResultJingle>("ResultJingle", [](TypeBuilder<ResultJingle>& t) {
        t.field("completed", &ResultJingle::completed);
    });
}

// Hands the function's address over when this object is initialised; nothing calls
// registerGameplayTypes directly. Both names are local to this source file, so a new type of the
// module has to be added inside that function to be registered with the rest.
const ModuleRegistration kModule{"gameplay", &registerGameplayTypes};

}  // namespace
}  // namespace zv::game

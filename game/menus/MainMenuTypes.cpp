// The main menu's types: the main menu's button handler and the level list, as scene files name them.
#include "game/menus/MenusTypes.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/MenuNavigator.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menus/BackKeyHint.h"
#include "game/menus/BannerUnderPanels.h"
#include "game/menus/LevelSelectionButton.h"
#include "game/menus/MainMenuButtonsHandler.h"
#include "game/menus/SelectionSceneButtons.h"
#include "game/shell/GameConstants.h"
#include "packages/sky/SkyCycle.h"

namespace zv::game {

// Registers the components of the main menu and the level list under the names that scene files
// use. A handler or field that a scene is to reach by name needs its line here, and the string has
// to stay the same even if the C++ member is renamed.
void registerMainMenuTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<MainMenuButtonsHandler>("MainMenuButtonsHandler", [](TypeBuilder<MainMenuButtonsHandler>& t) {
        // The order inside both toggle lists carries meaning, because listenToToggles passes the
        // position on as the choice. Swapping the day and night toggles in a scene would make the
        // day toggle store 1, which is night.
        t.field("dayTimeToggles", &MainMenuButtonsHandler::dayTimeToggles, Required);
        t.field("modeToggles", &MainMenuButtonsHandler::modeToggles, Required);
        t.field("modeSelection", &MainMenuButtonsHandler::modeSelection, Required);
        t.field("dayTimeSelection", &MainMenuButtonsHandler::dayTimeSelection, Required);
        // From here on the fields are optional. The handler tests each of these references before
        // use, so a menu without them only lacks that text or the sky change.
        t.field("coinsText", &MainMenuButtonsHandler::coinsText);
        t.field("modeLabel", &MainMenuButtonsHandler::modeLabel);
        t.field("dayTimeLabel", &MainMenuButtonsHandler::dayTimeLabel);
        t.field("skyManager", &MainMenuButtonsHandler::skyManager);
        // The toggles already reach ModeSelected and DayTimeSelected through listenToToggles. A
        // scene that also binds them to the same toggles would run each choice twice, with two
        // clicks.
        t.method("ModeSelected", &MainMenuButtonsHandler::ModeSelected);
        t.method("DayTimeSelected", &MainMenuButtonsHandler::DayTimeSelected);
        t.method("ModeSelectionButtonPressed", &MainMenuButtonsHandler::ModeSelectionButtonPressed);
        t.method("ModeSelectionBackButtonPressed", &MainMenuButtonsHandler::ModeSelectionBackButtonPressed);
        t.method("DayNightButtonPressed", &MainMenuButtonsHandler::DayNightButtonPressed);
        t.method("DayNightBackButtonPressed", &MainMenuButtonsHandler::DayNightBackButtonPressed);
        t.method("PlayButtonPressed", &MainMenuButtonsHandler::PlayButtonPressed);
        t.method("GarageButtonPressed", &MainMenuButtonsHandler::GarageButtonPressed);
        t.method("ShowroomButtonPressed", &MainMenuButtonsHandler::ShowroomButtonPressed);
        t.method("RateUs", &MainMenuButtonsHandler::RateUs);
        t.method("MoreApps", &MainMenuButtonsHandler::MoreApps);
        t.method("PrivacyPolicy", &MainMenuButtonsHandler::PrivacyPolicy);
        t.method("Banner", &MainMenuButtonsHandler::Banner);
        t.method("Interstitial", &MainMenuButtonsHandler::Interstitial);
        t.method("SetModeToggles", &MainMenuButtonsHandler::SetModeToggles);
        t.method("SetDayTimeToggles", &MainMenuButtonsHandler::SetDayTimeToggles);
        // These are the scenes the handler's buttons load: the two results of playSceneFor, the
        // garage and the showroom. A new destination in the handler needs a line here too.
        t.loadsScene(GameConstants::LevelSelection);
        t.loadsScene(GameConstants::Driftplay);
        t.loadsScene(GameConstants::VehicleSelection);
        t.loadsScene("Showroom");
    });
    // The scene has to fill in all four fields; no method is registered, so nothing can call the
    // hint by name.
    reg.add<BackKeyHint>("BackKeyHint", [](TypeBuilder<BackKeyHint>& t) {
        t.field("label", &BackKeyHint::label, Required);
        t.field("panels", &BackKeyHint::panels, Required);
        t.field("withoutPanel", &BackKeyHint::withoutPanel, Required);
        t.field("withPanel", &BackKeyHint::withPanel, Required);
    });
    reg.add<BannerUnderPanels>("BannerUnderPanels", [](TypeBuilder<BannerUnderPanels>& t) {
        t.field("panels", &BannerUnderPanels::panels, Required);
    });
    reg.add<SelectionSceneButtons>("SelectionSceneButtons", [](TypeBuilder<SelectionSceneButtons>& t) {
        t.field("LevelButtonStyleParents", &SelectionSceneButtons::LevelButtonStyleParents, Required);
        t.field("nextButton", &SelectionSceneButtons::nextButton, Required);
        // The text and the navigator may be left out, unlike the level button parents and the next
        // button.
        t.field("pickedLevelText", &SelectionSceneButtons::pickedLevelText);
        t.field("navigator", &SelectionSceneButtons::navigator);
        t.method("LevelDidSelected", &SelectionSceneButtons::LevelDidSelected);
        t.method("NextButtonPressed", &SelectionSceneButtons::NextButtonPressed);
        t.method("BackButtonPress", &SelectionSceneButtons::BackButtonPress);
        // Each component declares its own destinations, so Driftplay is listed here as well as for
        // the main menu.
        t.loadsScene(GameConstants::Gameplay);
        t.loadsScene(GameConstants::Driftplay);
        t.loadsScene(GameConstants::MainMenu);
    });
    reg.add<LevelSelectionButton>("LevelSelectionButton", [](TypeBuilder<LevelSelectionButton>& t) {
        // Required although LockButton and UnlockButton test the reference: without a badge, a
        // locked level would refuse presses with nothing to show why.
        t.field("Lock", &LevelSelectionButton::Lock, Required);
        t.field("t", &LevelSelectionButton::t);
        t.field("selectedMark", &LevelSelectionButton::selectedMark);
        // Locking and unlocking can be called by name from a scene; ShowPicked is not registered
        // and is reached from code alone.
        t.method("LockButton", &LevelSelectionButton::LockButton);
        t.method("UnlockButton", &LevelSelectionButton::UnlockButton);
    });
}

}  // namespace zv::game

// The garage's types: the garage scene's controller, menu, paint and wheel panels, locks, the
// components that carry paint and wheel design onto the player's car, and the wheel design files.
#include "game/menus/MenusTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Reflection.h"
#include "game/shell/GameConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cameras/DragMouseOrbitDefault.h"
#include "game/menus/ApplyVehicleColor.h"
#include "game/menus/ApplyWheelDesign.h"
#include "game/menus/ColorSelection.h"
#include "game/menus/CustomMainMenuButtons.h"
#include "game/menus/LockController.h"
#include "game/menus/NightModeController.h"
#include "game/menus/VehicleLockController.h"
#include "game/menus/VehicleSelection.h"
#include "game/menus/WheelDesignSet.h"
#include "game/menus/WheelSelection.h"

namespace zv::game {

// Tells the asset registry how to load a WheelDesignSet and the type registry which names the
// garage's components answer to. The quoted strings are the names scene files use, so renaming a
// C++ member is harmless while its string stays, but changing a string breaks the scenes that use
// it.
void registerGarageTypes() {
    // The lambda fits WheelDesignSet::load to the loader's shape: a file path comes in and error
    // text goes out through the string reference.
    AssetRegistry::global().registerLoader<WheelDesignSet>(
        [](const std::filesystem::path& p, std::string& e) { return WheelDesignSet::load(p, e); });

    auto& reg = TypeRegistry::global();
    reg.add<VehicleSelection>("VehicleSelection", [](TypeBuilder<VehicleSelection>& t) {
        t.field("garageVehicle", &VehicleSelection::garageVehicle, Required);
        t.field("coins", &VehicleSelection::coins, Required);
        t.method("UpdateCoins", &VehicleSelection::UpdateCoins);
        t.method("BackButtonPressed", &VehicleSelection::BackButtonPressed);
        t.method("PlayButtonPressed", &VehicleSelection::PlayButtonPressed);
        // Declares the scenes this component can lead to. Keep the list in step with the scenes
        // its methods load, and use the shared constants so that the names cannot drift apart.
        t.loadsScene(GameConstants::MainMenu);
        t.loadsScene(GameConstants::LevelSelection);
        t.loadsScene(GameConstants::Driftplay);
    });
    reg.add<CustomMainMenuButtons>("CustomMainMenuButtons", [](TypeBuilder<CustomMainMenuButtons>& t) {
        t.field("mainButtons", &CustomMainMenuButtons::mainButtons, Required);
        t.field("colorScreen", &CustomMainMenuButtons::colorScreen, Required);
        // The capital W follows the member's own spelling. Keep it, since scenes name the field by
        // this exact string.
        t.field("WheelScreen", &CustomMainMenuButtons::WheelScreen, Required);
        t.method("DisablePaint", &CustomMainMenuButtons::DisablePaint);
        t.method("PaintButtonPressed", &CustomMainMenuButtons::PaintButtonPressed);
        t.method("WheelButtonPressed", &CustomMainMenuButtons::WheelButtonPressed);
        t.method("PaintDoneButtonPressed", &CustomMainMenuButtons::PaintDoneButtonPressed);
        t.method("DisableMenu", &CustomMainMenuButtons::DisableMenu);
        t.method("PlayButtonPressed", &CustomMainMenuButtons::PlayButtonPressed);
    });
    // No field is registered, so a scene can call this component by name but has nothing to set on
    // it here.
    reg.add<ColorSelection>("ColorSelection", [](TypeBuilder<ColorSelection>& t) {
        t.method("ColorSelected", &ColorSelection::ColorSelected);
    });
    reg.add<ApplyVehicleColor>("ApplyVehicleColor", [](TypeBuilder<ApplyVehicleColor>& t) {
        t.method("ApplyColor", &ApplyVehicleColor::ApplyColor);
    });
    reg.add<NightModeController>("NightModeController", [](TypeBuilder<NightModeController>& t) {
        t.field("nightMat", &NightModeController::nightMat, Required);
        t.field("NightTexture", &NightModeController::NightTexture, Required);
        t.field("DayTexture", &NightModeController::DayTexture, Required);
        t.method("SetDayTextures", &NightModeController::SetDayTextures);
        t.method("SetNightTextures", &NightModeController::SetNightTextures);
    });
    reg.add<ApplyWheelDesign>("ApplyWheelDesign", [](TypeBuilder<ApplyWheelDesign>& t) {
        t.field("designs", &ApplyWheelDesign::designs, Required);
        t.field("wheels", &ApplyWheelDesign::wheels, Required);
        // Optional, unlike the designs and the wheels, so a scene may leave the number out.
        t.field("vehicleNumber", &ApplyWheelDesign::vehicleNumber);
        t.method("ApplyStoredDesign", &ApplyWheelDesign::ApplyStoredDesign);
        t.method("Show", &ApplyWheelDesign::Show);
    });
    reg.add<WheelSelection>("WheelSelection", [](TypeBuilder<WheelSelection>& t) {
        t.field("Wheels", &WheelSelection::Wheels, Required);
        t.field("buttons", &WheelSelection::buttons, Required);
        t.field("PlayBtn", &WheelSelection::PlayBtn, Required);
        t.field("NoCoins", &WheelSelection::NoCoins, Required);
        t.field("Cam", &WheelSelection::Cam, Required);
        t.field("WheelCamTransform", &WheelSelection::WheelCamTransform, Required);
        // The two field-of-view numbers may be left out of a scene, while the camera and the
        // close-up transform have to be named.
        t.field("closeUpFieldOfView", &WheelSelection::closeUpFieldOfView);
        t.field("orbitFieldOfView", &WheelSelection::orbitFieldOfView);
        t.field("coins", &WheelSelection::coins, Required);
        t.method("WheelSelectionButtonPressed", &WheelSelection::WheelSelectionButtonPressed);
    });
    // The lock's vehicleNumer, islocked and totalCoins are not registered, so a scene cannot set
    // them here. Code has to set vehicleNumer before onStart or onEnabled runs; otherwise the lock
    // keys built there are those of vehicle 0.
    reg.add<LockController>("LockController", [](TypeBuilder<LockController>& t) {
        // The defaults of price, prefix and id would make a wrong lock without any message: price
        // 0 sells the item for nothing, and id 0 is the design that ownFirstDesign marks as owned.
        // Required makes the scene state them.
        t.field("price", &LockController::price, Required);
        // Prefix and id are parts of the stored lock key: vehicle 0, "Wheel" and 3 give "0Wheel3".
        // Changing either in a scene points the lock at another key, so an earlier purchase no
        // longer counts for it.
        t.field("prefix", &LockController::prefix, Required);
        t.field("id", &LockController::id, Required);
        t.field("ItemPriceText", &LockController::ItemPriceText, Required);
        // Both lists may stay empty; setShown then has nothing to go through.
        t.field("VehicleUnlockedObjects", &LockController::VehicleUnlockedObjects);
        t.field("VehicleLockedObjects", &LockController::VehicleLockedObjects);
        t.method("Unlock", &LockController::Unlock);
    });
    // Set up differently from LockController: here the scene can set vehicleNumer, id and the
    // price text are optional, and Purchase can be called by name as well as Unlock.
    reg.add<VehicleLockController>("VehicleLockController", [](TypeBuilder<VehicleLockController>& t) {
        t.field("price", &VehicleLockController::price, Required);
        t.field("prefix", &VehicleLockController::prefix, Required);
        t.field("id", &VehicleLockController::id);
        t.field("vehicleNumer", &VehicleLockController::vehicleNumer);
        t.field("LockIcon", &VehicleLockController::LockIcon);
        t.field("ItemPriceText", &VehicleLockController::ItemPriceText);
        t.field("purchaseButton", &VehicleLockController::purchaseButton);
        t.field("VehicleUnlockedObjects", &VehicleLockController::VehicleUnlockedObjects);
        t.field("VehicleLockedObjects", &VehicleLockController::VehicleLockedObjects);
        t.method("Unlock", &VehicleLockController::Unlock);
        t.method("Purchase", &VehicleLockController::Purchase);
    });
}

}  // namespace zv::game

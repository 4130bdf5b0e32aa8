/*
 * Sets up the garage when its scene starts and routes the Back and Play buttons to other scenes.
 * `Instance` lets the item locks and the wheel panel reach UpdateCoins after a purchase. The
 * balance is read from the store on every refresh, so no copy of it has to be kept in step here.
 */
#include "game/menus/VehicleSelection.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "game/menus/GarageStore.h"
#include "game/menus/GarageUi.h"
#include "game/shell/GameConstants.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/MenuNavigation.h"

namespace zv::game {

void VehicleSelection::onCreated() { Instance = this; }

void VehicleSelection::onStart() {
    if (LoadingManager* loader = LoadingManager::Instance.get()) loader->HideLoading();
    else log::info("no loading manager in this run; nothing to hide");
    UpdateCoins();
    currentIndex = 0;
    if (garageVehicle) {
        vehicle_ = world().instantiate(garageVehicle.path);
        // A failed template is only logged; the scene goes on, and vehicle() stays nullptr.
        if (!vehicle_) log::errorf("the garage vehicle \"{}\" could not be made", garageVehicle.path);
    }
    // Overwrites any earlier selection with 0, so that readers of this key get the one vehicle the
    // garage holds.
    Prefs(world()).setInt(GameConstants::SelectedVehicle, currentIndex);
}

void VehicleSelection::UpdateCoins() {
    if (ui::Text* t = coins.get()) t->text = std::to_string(garage::coins(Prefs(world())));
}

void VehicleSelection::BackButtonPressed() {
    garage::playClick();
    loadThroughLoadingScreen(world(), GameConstants::MainMenu);
}

// Modes 0 and 2 share the level list. Callers must check for nullptr before loading.
const char* VehicleSelection::playScene(int mode) {
    switch (mode) {
    case 0:
    case 2:
        return GameConstants::LevelSelection;
    case 1:
        return GameConstants::Driftplay;
    default:
        return nullptr;
    }
}

void VehicleSelection::PlayButtonPressed() {
    garage::playClick();
    const int mode = Prefs(world()).getInt(GameConstants::SelectedMode, 0);
    if (const char* scene = playScene(mode)) loadThroughLoadingScreen(world(), scene);
    else log::warningf("mode {} has no scene to play; Play does nothing", mode);
}

}  // namespace zv::game

/*
 * Shows an item as owned or locked from its stored key and runs its purchase. Both onStart and
 * onEnabled mark item 0 as owned before Unlock reads the key, so that item comes up owned. Unlock
 * and a successful Purchase end in showOwned.
 */
#include "game/menus/LockController.h"

#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "game/menus/GarageStore.h"
#include "game/menus/GarageUi.h"

namespace zv::game {

void LockController::onStart() {
    ownFirstDesign();
    Unlock();
}

void LockController::onEnabled() {
    ownFirstDesign();
    Unlock();
}

void LockController::ownFirstDesign() { Prefs(world()).setInt(garage::lockKey(vehicleNumer, prefix, 0), 1); }

void LockController::Unlock() {
    islocked = !garage::isOwned(Prefs(world()), vehicleNumer, prefix, id);
    if (islocked)
        if (ui::Text* t = ItemPriceText.get()) t->text = std::to_string(price);
    showOwned(!islocked);
}

bool LockController::Purchase() {
    int balance = 0;
    const garage::Purchase result = garage::buy(Prefs(world()), vehicleNumer, prefix, id, price, balance);
    if (result == garage::Purchase::TooFewCoins) return false;
    // For an item already owned nothing was charged, so totalCoins keeps its earlier value.
    if (result == garage::Purchase::Bought) totalCoins = balance;
    islocked = false;
    showOwned(true);
    return true;
}

void LockController::showOwned(bool owned) {
    // Hiding comes first, so an object named in both lists ends up shown.
    garage::setShown(owned ? VehicleLockedObjects : VehicleUnlockedObjects, false);
    garage::setShown(owned ? VehicleUnlockedObjects : VehicleLockedObjects, true);
}

}  // namespace zv::game

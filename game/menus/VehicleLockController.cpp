/*
 * Shows an item as locked or owned according to the stored ownership, and sells it. The store is
 * the source of truth: `islocked` and the visuals are derived from it at start, on a call to
 * Unlock and after a purchase. A successful purchase also asks the garage controller to show the
 * new balance.
 */
#include "game/menus/VehicleLockController.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "game/menus/GarageStore.h"
#include "game/menus/GarageUi.h"
#include "game/menus/VehicleSelection.h"

namespace zv::game {

namespace {
GameObject* objectOf(const Ref<ui::Text>& t) { return t ? &t->gameObject() : nullptr; }
}  // namespace

// The ownership of item 0 is written before Unlock reads it, so a lock for vehicle 0 and id 0
// comes up owned on the first run too.
void VehicleLockController::onStart() {
    // The first item of each family belongs to every player, whatever this lock's own numbers.
    Prefs(world()).setInt(garage::lockKey(0, prefix, 0), 1);
    Unlock();
}

// Grants nothing despite the name: it reads the stored ownership again and shows the matching
// look, so it can be called repeatedly.
void VehicleLockController::Unlock() {
    if (garage::isOwned(Prefs(world()), vehicleNumer, prefix, id)) {
        islocked = false;
        showOwnedLook();
        return;
    }
    islocked = true;
    if (ui::Text* t = ItemPriceText.get()) t->text = std::to_string(price);
    if (GameObject* label = objectOf(ItemPriceText)) label->setActive(true);
    garage::setShown(LockIcon, true);
    garage::setShown(purchaseButton, true);
    garage::setShown(VehicleUnlockedObjects, false);
    garage::setShown(VehicleLockedObjects, true);
}

void VehicleLockController::Purchase() {
    garage::playClick();
    int balance = 0;
    switch (garage::buy(Prefs(world()), vehicleNumer, prefix, id, price, balance)) {
    case garage::Purchase::TooFewCoins:
        log::infof("{} coins do not cover {} for \"{}\"", balance, price, garage::lockKey(vehicleNumer, prefix, id));
        // Leaves before the owned look below, so the item stays locked and `totalCoins` keeps its
        // old value.
        return;
    case garage::Purchase::Bought:
        totalCoins = balance;
        break;
    // No coins moved, so `totalCoins` stays, but the look is still refreshed in case it was
    // showing the locked state.
    case garage::Purchase::AlreadyOwned:
        break;
    }
    islocked = false;
    showOwnedLook();
    if (VehicleSelection* garageScene = VehicleSelection::Instance.get()) garageScene->UpdateCoins();
}

void VehicleLockController::showOwnedLook() {
    // Without a lock icon the scene keeps whatever look it gave the item.
    if (!LockIcon) return;
    garage::setShown(LockIcon, false);
    if (GameObject* label = objectOf(ItemPriceText)) label->setActive(false);
    garage::setShown(purchaseButton, false);
    garage::setShown(VehicleLockedObjects, false);
    garage::setShown(VehicleUnlockedObjects, true);
}

}  // namespace zv::game

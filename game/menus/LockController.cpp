#include "game/menus/LockController.h"

#include "engine/core/Prefs.h"
#include "game/menus/GarageStore.h"

namespace zv::game {

namespace {
void showAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const auto& o : list)
        if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void LockController::onStart() {
    ownFirstDesign();
    Unlock();
}

void LockController::onEnabled() {
    ownFirstDesign();
    Unlock();
}

void LockController::ownFirstDesign() { Prefs::setInt(garage::lockKey(vehicleNumer, prefix, 0), 1); }

void LockController::Unlock() {
    islocked = !garage::isOwned(vehicleNumer, prefix, id);
    if (islocked)
        if (ui::Text* t = ItemPriceText.get()) t->text = std::to_string(price);
    showOwned(!islocked);
}

bool LockController::Purchase() {
    int balance = 0;
    const garage::Purchase result = garage::buy(vehicleNumer, prefix, id, price, balance);
    if (result == garage::Purchase::TooFewCoins) return false;
    if (result == garage::Purchase::Bought) totalCoins = balance;
    islocked = false;
    showOwned(true);
    return true;
}

void LockController::showOwned(bool owned) {
    showAll(owned ? VehicleLockedObjects : VehicleUnlockedObjects, false);
    showAll(owned ? VehicleUnlockedObjects : VehicleLockedObjects, true);
}

}  // namespace zv::game

/*
 * Keeps the garage's stored integers in Prefs: it builds their keys, reads them back and books
 * purchases. A stored index is checked against the caller's count, and one that does not fit is
 * replaced by 0. Both isOwned and buy get their key from lockKey, so what buy writes is what
 * isOwned reads later.
 */
#include "game/menus/GarageStore.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/shell/GameConstants.h"

namespace zv::game::garage {

std::string lockKey(int vehicleNumber, std::string_view prefix, int id) {
    return fmt::format("{}{}{}", vehicleNumber, prefix, id);
}

std::string wheelChoiceKey(int vehicleNumber) { return fmt::format("{}SelectedWheel", vehicleNumber); }

bool isOwned(const Prefs& prefs, int vehicleNumber, std::string_view prefix, int id) {
    // Only the value 1 means owned; an item with no stored key reads as 0.
    return prefs.getInt(lockKey(vehicleNumber, prefix, id), 0) == 1;
}

int selectedVehicle(const Prefs& prefs, int vehicleCount) {
    const int v = prefs.getInt(GameConstants::SelectedVehicle, 0);
    if (v >= 0 && v < vehicleCount) return v;
    log::warningf("stored vehicle {} is not one of the {} vehicles; using vehicle 0", v, vehicleCount);
    return 0;
}

int storedWheelChoice(const Prefs& prefs, int vehicleNumber, int designCount) {
    const std::string key = wheelChoiceKey(vehicleNumber);
    const int design = prefs.getInt(key, 0);
    if (design >= 0 && design < designCount) return design;
    log::warningf("stored wheel design {} under \"{}\" is not one of the {} designs; using design 0", design, key,
                  designCount);
    return 0;
}

int coins(const Prefs& prefs) { return prefs.getInt(GameConstants::TotalCoins, 0); }

Purchase buy(const Prefs& prefs, int vehicleNumber, std::string_view prefix, int id, int price, int& balanceAfter) {
    const std::string key = lockKey(vehicleNumber, prefix, id);
    // Set before the early returns, so the caller has a balance to show after a refusal too.
    balanceAfter = coins(prefs);
    if (prefs.getInt(key, 0) == 1) return Purchase::AlreadyOwned;
    // A balance equal to the price is enough: 200 coins buy a 200-coin item and leave 0.
    if (balanceAfter < price) return Purchase::TooFewCoins;
    balanceAfter -= price;
    prefs.setInt(GameConstants::TotalCoins, balanceAfter);
    prefs.setInt(key, 1);
    return Purchase::Bought;
}

}  // namespace zv::game::garage

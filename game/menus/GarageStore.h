#pragma once
// What the garage keeps in the preferences store: lock keys of purchasable items, the wheel choice
// of each vehicle, the selected vehicle and the coin balance, with the purchase rule every shop
// of the garage follows (a purchase the balance does not cover is refused; an owned item is never
// charged again).
#include <string>
#include <string_view>

#include "engine/core/Prefs.h"

namespace zv::game::garage {

/// Vehicle number, family prefix and item number in plain decimal: "0Wheel3".
std::string lockKey(int vehicleNumber, std::string_view prefix, int id);
/// The wheel-choice key of a vehicle: "0SelectedWheel".
std::string wheelChoiceKey(int vehicleNumber);
bool isOwned(const Prefs& prefs, int vehicleNumber, std::string_view prefix, int id);

/// "SelectedVehicle", or 0 (with one log line) when the stored number is not one of `vehicleCount`.
int selectedVehicle(const Prefs& prefs, int vehicleCount);
/// The stored wheel choice of a vehicle, or 0 (with one log line) when it is not one of `designCount`.
int storedWheelChoice(const Prefs& prefs, int vehicleNumber, int designCount);

int coins(const Prefs& prefs);

enum class Purchase { Bought, AlreadyOwned, TooFewCoins };
/// Buys an item: takes `price` from "TotalCoins" and marks the lock key owned, in one step.
/// Refused without any change when the balance is below the price; an owned item costs nothing.
/// `balanceAfter` is the balance once the call is done.
Purchase buy(const Prefs& prefs, int vehicleNumber, std::string_view prefix, int id, int price, int& balanceAfter);

}  // namespace zv::game::garage

#pragma once
// The lock of a purchasable garage item: lock icon, price and buy control until it is owned.
// Item 0 of each family is always owned.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace zv::game {

class VehicleLockController : public Component {
public:
    int price = 0;  ///< coins
    bool islocked = true;
    int totalCoins = 0;  ///< the balance after this lock's last purchase
    std::string prefix;
    int id = 0;
    int vehicleNumer = 0;
    /// Unset: the owned state changes no visuals.
    Ref<GameObject> LockIcon;
    Ref<ui::Text> ItemPriceText;
    Ref<GameObject> purchaseButton;
    std::vector<Ref<GameObject>> VehicleUnlockedObjects;
    std::vector<Ref<GameObject>> VehicleLockedObjects;

    void onStart() override;
    void Unlock();
    /// The buy control: pays `price` and marks the item owned. Refused (nothing changes, one log
    /// line) when the balance is below the price; an owned item is not charged again.
    void Purchase();

private:
    void showOwnedLook();
};

}  // namespace zv::game

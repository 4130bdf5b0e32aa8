#pragma once
// The lock of one wheel design on its button: shows the lock and price until the design is owned.
// Design 0 of every vehicle is always owned.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace zv::game {

class LockController : public Component {
public:
    int price = 0;  ///< coins
    bool islocked = true;
    int totalCoins = 0;  ///< the balance after this lock's last purchase
    std::string prefix;  ///< family part of the lock key ("Wheel")
    int id = 0;          ///< the design number, equal to the button's index
    int vehicleNumer = 0;
    Ref<ui::Text> ItemPriceText;
    std::vector<Ref<GameObject>> VehicleUnlockedObjects;
    std::vector<Ref<GameObject>> VehicleLockedObjects;

    void onStart() override;
    void onEnabled() override;

    /// Reads the lock key and shows the owned or the locked look.
    void Unlock();
    /// Buys the design when the balance covers `price`; false (nothing changed) when it does not.
    /// An owned design is never charged again.
    bool Purchase();

private:
    void ownFirstDesign();
    void showOwned(bool owned);
};

}  // namespace zv::game

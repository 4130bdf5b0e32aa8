#pragma once
// The garage scene's controller: hides the loading screen, shows the coin balance, makes the garage
// vehicle, and leads on to play or back to the main menu.
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace zv::game {

class VehicleSelection : public Component {
public:
    PrefabRef garageVehicle;  ///< made once at start, at the template's own pose
    Ref<ui::Text> coins;
    int currentIndex = 0;  ///< the garage holds one vehicle: always 0

    static inline Ref<VehicleSelection> Instance;

    void onCreated() override;
    void onStart() override;
    /// Shows "TotalCoins" in `coins`.
    void UpdateCoins();
    void BackButtonPressed();
    /// Career and parking go to the level list, drift straight to its scene; another mode does nothing.
    void PlayButtonPressed();
    /// The scene a Play press leads to in `mode`, or nullptr when Play does nothing.
    static const char* playScene(int mode);

    /// The vehicle made at start (nullptr before it or when the template could not be made).
    GameObject* vehicle() const { return vehicle_.get(); }

private:
    Ref<GameObject> vehicle_;
};

}  // namespace zv::game

#pragma once
// The garage's wheel panel: a row of design buttons for the current vehicle. Showing the panel
// moves the camera to a close-up of the wheels; tapping a design shows it on the car, chooses an
// owned one, buys a locked one the balance covers, and says so when the coins do not suffice.
// Hiding the panel puts the stored design back on the car and hands the camera back to its rig.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cameras/DragMouseOrbitDefault.h"
#include "game/menus/WheelDesignSet.h"

namespace zv::game {

class ApplyWheelDesign;

class WheelSelection : public Component {
public:
    std::shared_ptr<WheelDesignSet> Wheels;  ///< the designs; index = design number
    std::vector<Ref<ui::Button>> buttons;    ///< one per design, each with a LockController and an image
    Ref<GameObject> PlayBtn;
    Ref<GameObject> NoCoins;
    Ref<DragMouseOrbitDefault> Cam;
    Ref<GameObject> WheelCamTransform;  ///< the close-up pose
    float closeUpFieldOfView = 71.0f;
    float orbitFieldOfView = 60.0f;
    int SelectedWheel = 0;
    Ref<ui::Text> coins;

    void onEnabled() override;
    void onDisabled() override;

    void SelectedVehicle();
    void _SelectedWheel();
    void WheelSelectionButtonPressed(int i);

    /// The vehicle number the panel works on (set when it opens).
    int vehicle() const { return vehicle_; }

private:
    int usableCount();
    ApplyWheelDesign* fitter() const;
    void markButton(int i);
    void setCameraFieldOfView(float fov);

    int vehicle_ = 0;
    bool lengthsLogged_ = false;
};

}  // namespace zv::game

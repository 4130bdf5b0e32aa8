/*
 * Runs the garage's wheel panel: opening it moves the camera to a close-up and shows the stored
 * design, and pressing a button previews a design, then buys or chooses it. `vehicle_` is set by
 * SelectedVehicle when the panel opens and decides which fitter, locks and stored choice are used.
 * `SelectedWheel` follows the stored choice, while a design that is only previewed lives just on
 * the car. Closing the panel therefore fits the stored choice again.
 */
#include "game/menus/WheelSelection.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/menus/ApplyWheelDesign.h"
#include "game/menus/GarageStore.h"
#include "game/menus/GarageUi.h"
#include "game/menus/LockController.h"
#include "game/menus/VehicleSelection.h"
#include "game/shell/GameConstants.h"

namespace zv::game {

namespace {
// nullptr stands for an empty button slot as well as for a button without a lock.
LockController* lockOf(const Ref<ui::Button>& b) { return b ? b->gameObject().getComponent<LockController>() : nullptr; }
}  // namespace

void WheelSelection::onEnabled() {
    if (DragMouseOrbitDefault* rig = Cam.get()) {
        // The orbit component is switched off while this panel sets the camera's pose, and
        // onDisabled switches it on again. The field of view changes even when no close-up pose is
        // set.
        rig->setEnabled(false);
        setCameraFieldOfView(closeUpFieldOfView);
        if (GameObject* pose = WheelCamTransform.get()) {
            rig->transform().setPosition(pose->transform().position());
            rig->transform().setRotation(pose->transform().rotation());
        }
    }
    SelectedVehicle();
}

void WheelSelection::onDisabled() {
    if (DragMouseOrbitDefault* rig = Cam.get()) {
        rig->setEnabled(true);
        setCameraFieldOfView(orbitFieldOfView);
    }
    // A design only previewed (one the coins did not cover) must not stay on the car.
    if (ApplyWheelDesign* f = fitter()) {
        // Read from the store again, not taken from the last press, so a refused design is
        // replaced by the one the player really has.
        SelectedWheel = garage::storedWheelChoice(Prefs(world()), vehicle_, f->designCount());
        f->Show(SelectedWheel);
    }
    garage::setShown(PlayBtn, true);
}

void WheelSelection::setCameraFieldOfView(float fov) {
    if (DragMouseOrbitDefault* rig = Cam.get())
        if (Camera* camera = rig->gameObject().getComponent<Camera>()) camera->fieldOfView = fov;
}

// Depends on `vehicle_`, so that must be set first. nullptr means no fitter carries that number,
// and callers then skip the fitting step.
ApplyWheelDesign* WheelSelection::fitter() const {
    for (ApplyWheelDesign* f : world().findObjectsOfType<ApplyWheelDesign>(false))
        if (f->vehicleNumber == vehicle_) return f;
    return nullptr;
}

// Only indices that have both a design and a button are offered: 5 designs with 4 buttons give 4,
// so buttons 0-3 work. The result never exceeds `buttons.size()`, which later indexing relies on.
// A mismatch is logged once per component, although this runs on every press.
int WheelSelection::usableCount() {
    const int designs = Wheels ? Wheels->size() : 0;
    const int n = std::min(designs, static_cast<int>(buttons.size()));
    if (n != designs || n != static_cast<int>(buttons.size())) {
        if (!lengthsLogged_) log::warningf("{} wheel designs but {} design buttons; the panel offers {}", designs, buttons.size(), n);
        lengthsLogged_ = true;
    }
    return n;
}

void WheelSelection::SelectedVehicle() {
    vehicle_ = Prefs(world()).getInt(GameConstants::SelectedVehicle, 0);
    // Vehicle 0 is the fallback and is not checked itself; without a fitter for it the panel still
    // marks buttons but fits nothing.
    if (vehicle_ != 0 && !fitter()) {
        log::warningf("no vehicle {} in the garage; showing the wheels of vehicle 0", vehicle_);
        vehicle_ = 0;
    }
    for (const auto& b : buttons)
        if (LockController* lock = lockOf(b)) {
            // The same buttons serve whichever vehicle is selected, so each lock gets the vehicle
            // number before it refreshes its state.
            lock->vehicleNumer = vehicle_;
            lock->Unlock();
        }
    SelectedWheel = garage::storedWheelChoice(Prefs(world()), vehicle_, usableCount());
    _SelectedWheel();
}

void WheelSelection::_SelectedWheel() {
    if (ApplyWheelDesign* f = fitter()) f->Show(SelectedWheel);
    markButton(SelectedWheel);
    if (SelectedWheel < static_cast<int>(buttons.size()))
        if (LockController* lock = lockOf(buttons[static_cast<size_t>(SelectedWheel)])) lock->Unlock();
}

// Passing a new index also clears the old mark, since every button's image is set again.
void WheelSelection::markButton(int i) {
    // Every design sits on a filled plate; the chosen one only keeps the plate's frame.
    for (size_t b = 0; b < buttons.size(); ++b)
        if (buttons[b])
            if (auto* image = buttons[b]->gameObject().getComponent<ui::Image>()) image->fillCenter = static_cast<int>(b) != i;
}

void WheelSelection::WheelSelectionButtonPressed(int i) {
    garage::playClick();
    if (i < 0 || i >= usableCount()) {
        log::warningf("wheel button {} is not one of the {} designs on offer", i, usableCount());
        return;
    }
    // The preview comes before the lock check, so the player sees a locked design on the car even
    // when the coins fall short.
    if (ApplyWheelDesign* f = fitter()) f->Show(i);
    markButton(i);
    LockController* lock = lockOf(buttons[static_cast<size_t>(i)]);
    // Runs only for a design that is unlocked or has just been bought. The key includes the
    // vehicle, so the choice is stored for that vehicle, and onDisabled reads it back.
    const auto choose = [&] {
        SelectedWheel = i;
        Prefs(world()).setInt(garage::wheelChoiceKey(vehicle_), i);
    };
    if (lock && lock->islocked) {
        garage::setShown(PlayBtn, false);
        if (lock->Purchase()) {
            if (ui::Text* t = coins.get()) t->text = std::to_string(garage::coins(Prefs(world())));
            if (VehicleSelection* garageScene = VehicleSelection::Instance.get()) garageScene->UpdateCoins();
            choose();
        } else {
            // `choose` is not called here: the car shows the preview, but `SelectedWheel` and the
            // store keep the earlier design.
            garage::setShown(NoCoins, true);
        }
        return;
    }
    // A button without a lock component also ends up here and counts as free to use.
    choose();
    garage::setShown(PlayBtn, true);
}

}  // namespace zv::game

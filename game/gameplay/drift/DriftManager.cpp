/*
 * Prepares the scene in one pass at start and then refreshes the speed label each frame. The
 * stored mode picks the branch in onStart(): drift mode shows the arena, the other sets up the
 * chosen level through InitParkingLevels(). InitVehicle() comes after both, since its start pose
 * depends on the mode and the chosen level, and the drift score follows because it needs the
 * spawned car. selectedLevelInfo and selectedCar carry the results from step to step.
 */
#include "game/gameplay/drift/DriftManager.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraOrbit.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelTable.h"
#include "game/gameplay/Timer.h"
#include "game/gameplay/drift/DriftScore.h"
#include "game/gameplay/missions/MissionSupport.h"
#include "game/shell/GameConstants.h"
#include "game/shell/LoadingManager.h"
#include "packages/drive/VehicleController.h"
#include "packages/drive/VehicleSettings.h"

namespace zv::game {

namespace {
constexpr float kHintSeconds = 6.0f;
// A car template's root holds at least its body, its wheels and its wheel colliders.
constexpr int kCarParts = 3;
}  // namespace

void DriftManager::onCreated() { Instance = this; }

void DriftManager::onStart() {
    if (LoadingManager* loader = LoadingManager::Instance.get())
        loader->HideLoading();
    else
        log::info("Driftplay: no loading manager in this run, so there is no loading screen to hide");

    driftMode_ = Prefs(world()).getInt(GameConstants::SelectedMode, 0) == kDriftMode;
    if (driftMode_) {
        missions::setShown(TimeSlot, false);
        missions::setShown(driftEnvitonment, true);
        // Set before InitVehicle() makes the car, so the preset is in place when the car appears.
        VehicleSettings::of(world()).behaviourPreset = kDriftPreset;
        const int best = Prefs(world()).getInt(DriftScore::kBestKey, 0);
        showHint(best > 0 ? driftHint + " Best drift: " + DriftScore::points(best) + "." : driftHint);
    } else {
        missions::setShown(driftEnvitonment, false);
        if (DriftScore* score = driftScore.get()) score->hide();
        levelNo = Prefs(world()).getInt(GameConstants::SelectedLevelCareeMode, 0);
        VehicleSettings::of(world()).behaviourPreset = kSimulatorPreset;
        if (!levelInTableOrOpenList(world(), levelNo, parkingLevelsInfo.size())) {
            // No level to play: no car and no countdown while the level list loads.
            missions::setShown(TimeSlot, false);
            // The coins are still written here, as this return skips the call at the end.
            UpdateCoins();
            return;
        }
        InitParkingLevels();
    }
    InitVehicle();
    if (DriftScore* score = driftScore.get(); score && driftMode_) {
        // InitVehicle() can return without a car; the score panel is then hidden instead of
        // started.
        if (GameObject* car = selectedCar.get())
            score->begin(*car);
        else
            score->hide();
    }
    UpdateCoins();
}

void DriftManager::InitParkingLevels() {
    for (size_t i = 0; i < parkingLevelsInfo.size(); ++i) {
        LevelInfo& info = parkingLevelsInfo[i];
        if (static_cast<int>(i) == levelNo) {
            // Points into parkingLevelsInfo, so the vector must not grow or be reordered while
            // this is in use.
            selectedLevelInfo = &info;
            startChosenLevel(info, timer, TimeSlot);
            showHint(info.levelObjective);
        } else if (GameObject* other = info.LevelObject.get()) {
            // The levels not chosen are removed from the scene: with levelNo 2 and five entries,
            // the objects of 0, 1, 3 and 4 go.
            world().destroy(*other, true);
        }
    }
}

void DriftManager::InitVehicle() {
    // Can be null, for example when no start object is set; the car then stays where the template
    // puts it.
    GameObject* pose = driftMode_ ? driftVehiclePos.get()
                                  : (selectedLevelInfo ? selectedLevelInfo->playerPos.get() : nullptr);
    if (!vehicle) {
        log::warning("Driftplay: no vehicle template is set, so there is no car to drive");
        return;
    }
    GameObject* car = world().instantiate(vehicle.path);
    if (!car) {
        log::errorf("Driftplay: the vehicle \"{}\" could not be made", vehicle.path);
        return;
    }
    selectedCar = car;
    if (pose) {
        car->transform().setPosition(pose->transform().position());
        car->transform().setRotation(pose->transform().rotation());
    }

    // The guiding arrow of the career missions has nothing to point at here.
    if (car->transform().childCount() < kCarParts) {
        log::warningf("Driftplay: the vehicle \"{}\" has {} parts, fewer than a car's {}: its arrow is not looked for",
                      vehicle.path, car->transform().childCount(), kCarParts);
    } else {
        // Collected first and destroyed afterwards, so the child list is not changed while it is
        // being walked.
        std::vector<GameObject*> arrows;
        for (Transform* part : car->transform().children())
            if (part->gameObject().compareTag("Arrow")) arrows.push_back(&part->gameObject());
        for (GameObject* arrow : arrows) world().destroy(*arrow, true);
    }

    // The chase camera, the bays and the minimap find the car by its tag.
    GameObject* player = world().findWithTag("Player");
    if (!player) {
        log::warningf("Driftplay: no object is tagged \"Player\" (the vehicle \"{}\" should be): the camera is not "
                      "pointed at the car",
                      vehicle.path);
        // The car is already made and placed here; only the camera aiming is skipped.
        return;
    }
    aimCamera(*player);
}

void DriftManager::aimCamera(GameObject& car) {
    CameraOrbit* orbit = gameplayCamera.get();
    if (!orbit) return;
    orbit->target = &car;
    // Behind the car from the first frame, not where the camera stood in the scene.
    const float yaw = car.transform().eulerAngles().y;
    // The tilt stays as the scene set it and the roll is cleared; only the heading comes from the
    // car, so a tilt of 20 and a car heading of 90 give (20, 90, 0).
    orbit->transform().setRotation(quatFromEuler({orbit->transform().eulerAngles().x, yaw, 0.0f}));
    // Kept equal to the heading just set, so the orbit's own angle agrees with its rotation.
    orbit->xDeg = yaw;
}

void DriftManager::UpdateCoins() {
    if (ui::Text* t = coinsText.get()) t->text = std::to_string(Prefs(world()).getInt(GameConstants::TotalCoins, 0));
}

void DriftManager::onUpdate() {
    GameObject* car = selectedCar.get();
    const VehicleController* c = car ? car->getComponent<VehicleController>() : nullptr;
    if (ui::Text* t = speedText.get())
        if (c) t->text = GameplayController::speedLabel(c->currentSpeed());
}

void DriftManager::showHint(const std::string& text) {
    ui::Text* t = hintText.get();
    if (!t || text.empty()) return;
    t->text = text;
    // The panel is the label's direct parent, so moving the label in the scene hierarchy changes
    // what is shown and hidden.
    if (Transform* panel = t->transform().parent()) panel->gameObject().setActive(true);
    invoke("HideHint", kHintSeconds);
}

void DriftManager::HideHint() {
    if (ui::Text* t = hintText.get())
        if (Transform* panel = t->transform().parent()) panel->gameObject().setActive(false);
}

}  // namespace zv::game

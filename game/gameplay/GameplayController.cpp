/*
 * Builds the chosen career level when the scene starts, then refreshes the speed text every frame.
 * onStart reads the saved day time, mode and level number from Prefs; only mode 0 with a number
 * inside the table goes on to setUpLevel and InitObjective. That order matters, because setUpLevel
 * picks the level record that the objective text, the checkpoint total and the car's start pose
 * are read from. The spawned car is kept in selectedCar, through which the speed readout finds its
 * controller.
 */
#include "game/gameplay/GameplayController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraOrbit.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/gameplay/LevelTable.h"
#include "game/gameplay/SpeedReadout.h"
#include "game/gameplay/Timer.h"
#include "game/shell/GameConstants.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/MenuNavigation.h"
#include "game/shell/SoundAndMusicController.h"
#include "game/gameplay/missions/MissionSupport.h"
#include "packages/drive/VehicleController.h"
#include "packages/drive/VehicleSettings.h"
#include "packages/sky/SkyCycle.h"

namespace zv::game {

namespace {
constexpr float kDayHour = 13.0f;
constexpr float kNightHour = 20.0f;
constexpr int kFreeModeCheckpoints = 17;

}  // namespace

void GameplayController::onCreated() { Instance = this; }

std::string GameplayController::speedLabel(float kmh) { return speedReadout(kmh); }

void GameplayController::onStart() {
    if (LoadingManager* loader = LoadingManager::Instance.get()) loader->HideLoading();
    if (SoundAndMusicController* sound = SoundAndMusicController::Instance.get()) {
        sound->SetGameplayMusic();
        sound->PlayMusic();
    }
    if (environment) {
        if (!world().instantiate(environment.path)) log::errorf("the environment \"{}\" could not be made", environment.path);
    }
    // The career clocks were set with the simulator preset; Driftplay may have left another one.
    VehicleSettings::of(world()).behaviourPreset = 0;
    const int dayTime = Prefs(world()).getInt(GameConstants::SelectedDayTime, 0);
    // Only a stored 0 means day; any other value gives the night hour.
    if (SkyCycle* sky = skyManager.get()) sky->setCycleHour(dayTime == 0 ? kDayHour : kNightHour);

    // In any other mode no level is set up here: selectedLevelInfo stays null and no car is
    // spawned.
    if (Prefs(world()).getInt(GameConstants::SelectedMode, 0) == 0) {
        levelNo = Prefs(world()).getInt(GameConstants::SelectedLevelCareeMode, 0);
        // Next after the last level stores a number past the table: the player goes back to the
        // level list.
        if (levelInTableOrOpenList(world(), levelNo, levelsInfo.size())) {
            missions::setShown(careerMode, true);
            setUpLevel();
            InitObjective();
        }
    }
    checkpointsPassed = 0;
    UpdateUI();
}

void GameplayController::setUpLevel() {
    // One pass starts the chosen level and destroys the objects of the others: with levelNo 2 in a
    // table of 5, entries 0, 1, 3 and 4 lose theirs.
    for (size_t i = 0; i < levelsInfo.size(); ++i) {
        LevelInfo& info = levelsInfo[i];
        if (static_cast<int>(i) == levelNo) {
            // Points into levelsInfo itself, so the vector must not grow, shrink or be reassigned
            // while the level is played.
            selectedLevelInfo = &info;
            startChosenLevel(info, timer, TimeSlot);
            if (info.isCheckpointLevel) {
                // Needs selectedLevelInfo set just above; with it still null the total would read
                // 0.
                UpdateCheckPointsText();
                missions::setShown(checkpointSlot, true);
            } else {
                missions::setShown(checkpointSlot, false);
            }
        } else if (GameObject* other = info.LevelObject.get()) {
            world().destroy(*other);
        }
    }
    // The level's objects are already sorted out by now; without a record or a vehicle template
    // only the car and camera steps are skipped.
    if (!selectedLevelInfo || !vehicle) return;
    // Used when the level names no start object: the world origin, unrotated (glm's quaternion
    // takes w first).
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (GameObject* start = selectedLevelInfo->playerPos.get()) {
        position = start->transform().position();
        rotation = start->transform().rotation();
    }
    GameObject* car = world().instantiate(vehicle.path, position, rotation);
    if (!car) {
        log::errorf("the player vehicle \"{}\" could not be made", vehicle.path);
        return;
    }
    selectedCar = car;
    if (CameraOrbit* orbit = gameplayCamera.get()) {
        orbit->target = car;
        // Start behind the car rather than wherever the camera was left in the scene (whether the
        // rig has read its angles from its pose yet or not).
        const float yaw = car->transform().eulerAngles().y;
        // Only the heading comes from the car; the camera keeps the pitch it was given in the
        // scene.
        const float pitch = orbit->transform().eulerAngles().x;
        orbit->transform().setRotation(quatFromEuler({pitch, yaw, 0.0f}));
        orbit->xDeg = yaw;
    }
}

void GameplayController::onUpdate() {
    if (ui::Text* t = speedText.get())
        if (const VehicleController* c = carController()) t->text = speedLabel(c->currentSpeed());
}

VehicleController* GameplayController::carController() const {
    GameObject* car = selectedCar.get();
    return car ? car->getComponent<VehicleController>() : nullptr;
}

void GameplayController::UpdateUI() {
    if (ui::Text* t = coinsText.get()) t->text = std::to_string(Prefs(world()).getInt(GameConstants::TotalCoins, 0));
}

void GameplayController::UpdateCheckPointsText() {
    // Without a level record the readout falls back to a total of 0.
    const int total = selectedLevelInfo ? selectedLevelInfo->totalCheckPoints : 0;
    if (ui::Text* t = checkpointsText.get()) t->text = fmt::format("{} / {}", checkpointsPassed, total);
}

void GameplayController::UpdateFreeModeCheckPointsText() {
    if (ui::Text* t = checkpointsText.get()) t->text = fmt::format("{} / {}", checkpointsPassed, kFreeModeCheckpoints);
}

void GameplayController::InitObjective() {
    if (ui::Text* t = LevelObjectiveText.get())
        t->text = selectedLevelInfo ? selectedLevelInfo->levelObjective : std::string();
    // Opening the panel also pauses the countdown that setUpLevel may have started; closing it is
    // what lets a timed level run on.
    if (GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get()) h->ShowObjective();
}

}  // namespace zv::game

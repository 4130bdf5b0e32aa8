#pragma once
// Sets up the "Gameplay" scene, the scene of the career levels: the driving environment, day or
// night, the current level out of the level table, the player's car at the level's start, the
// level's countdown and its objective; and keeps the coin, speed and checkpoint readouts. Mission
// components reach the spawned car and the current level record through Instance.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/LevelInfo.h"

namespace zv {
class GameObject;
class SkyCycle;
class VehicleController;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::game {

class CameraOrbit;
class Timer;

class GameplayController : public Component {
public:
    /// The controller of the current gameplay scene; set when it is created.
    static inline Ref<GameplayController> Instance;

    // ---- designer-set ----
    /// The career level table, indexed by level number from 0.
    std::vector<LevelInfo> levelsInfo;
    /// The player vehicle template.
    PrefabRef vehicle;
    /// Root of the career content; activated in career mode.
    Ref<GameObject> careerMode;
    /// The driving environment template; one copy is made at scene start, at the template's pose.
    PrefabRef environment;
    Ref<SkyCycle> skyManager;
    Ref<GameObject> checkpointSlot;
    Ref<GameObject> TimeSlot;
    Ref<Timer> timer;
    Ref<ui::Text> LevelObjectiveText;
    Ref<ui::Text> coinsText;
    Ref<ui::Text> speedText;
    Ref<ui::Text> checkpointsText;
    /// The chase camera; it is pointed at the spawned car. Optional.
    Ref<CameraOrbit> gameplayCamera;

    // ---- run-time, read by the missions ----
    /// The spawned player vehicle.
    Ref<GameObject> selectedCar;
    /// The record of the level being played; null when the scene was not set up for a career level.
    const LevelInfo* selectedLevelInfo = nullptr;
    /// Checkpoints passed so far in this scene.
    int checkpointsPassed = 0;

    void onCreated() override;
    void onStart() override;
    /// Every frame: the speed readout.
    void onUpdate() override;

    /// Coin readout := "TotalCoins".
    void UpdateUI();
    /// Checkpoint readout := "passed / total" of the current level.
    void UpdateCheckPointsText();
    /// Checkpoint readout of the open world's checkpoint missions: "passed / 17".
    void UpdateFreeModeCheckPointsText();
    /// Objective text := the level's objective, then the objective panel opens.
    void InitObjective();

    int currentLevel() const { return levelNo; }
    /// The spawned car's controller, or nullptr.
    VehicleController* carController() const;

    /// "45.5" for 45.46: the speed readout, always one decimal.
    static std::string speedLabel(float kmh);

private:
    void setUpLevel();

    int levelNo = 0;
};

}  // namespace zv::game

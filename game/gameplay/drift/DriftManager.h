#pragma once
// Sets up the "Driftplay" scene for its two modes. In drift mode (stored mode 1) the drift arena is
// shown and the car spawns at the drift start with the vehicle physics on the drift preset; with
// any other stored mode the scene plays one parking level out of its own level table, with the
// simulator preset and the level's countdown when it has one. It also keeps the coin and speed
// readouts. Steps whose parts are missing from the run (the loading manager, the car, its parts)
// are skipped with one log line, so the scene also runs when opened on its own.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/LevelInfo.h"

namespace zv {
class GameObject;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::game {

class CameraOrbit;
class DriftScore;
class Timer;

class DriftManager : public Component {
public:
    /// Stored mode of free drifting; every other mode plays a parking level.
    static constexpr int kDriftMode = 1;
    static constexpr int kSimulatorPreset = 0;
    static constexpr int kDriftPreset = 3;

    /// The manager of the current drift scene; set when it is created.
    static inline Ref<DriftManager> Instance;

    // ---- designer-set ----
    /// The parking levels, indexed by the stored level number from 0.
    std::vector<LevelInfo> parkingLevelsInfo;
    /// The player vehicle template.
    PrefabRef vehicle;
    /// The drift arena; shown only in drift mode.
    Ref<GameObject> driftEnvitonment;
    /// Start pose of the car in drift mode.
    Ref<GameObject> driftVehiclePos;
    Ref<GameObject> TimeSlot;
    Ref<Timer> timer;
    Ref<ui::Text> coinsText;
    Ref<ui::Text> speedText;
    /// The chase camera, pointed at the spawned car. Optional.
    Ref<CameraOrbit> gameplayCamera;
    /// A hint label whose parent panel shows the level's objective for a few seconds at the
    /// start (or the arena's own hint in drift mode). Optional.
    Ref<ui::Text> hintText;
    std::string driftHint;
    /// The drift score, started on the car in drift mode and hidden in the parking levels. Optional.
    Ref<DriftScore> driftScore;

    // ---- run-time ----
    /// The spawned vehicle.
    Ref<GameObject> selectedCar;
    /// The chosen parking level; null in drift mode and when the stored level is not in the table.
    const LevelInfo* selectedLevelInfo = nullptr;

    void onCreated() override;
    void onStart() override;
    /// Every frame: the speed readout.
    void onUpdate() override;

    /// Index of the chosen parking level.
    int currentLevel() const { return levelNo; }
    bool driftMode() const { return driftMode_; }

    /// Scheduled by name: hides the hint panel.
    void HideHint();

private:
    void InitParkingLevels();
    void InitVehicle();
    void UpdateCoins();
    void showHint(const std::string& text);
    void aimCamera(GameObject& car);

    int levelNo = 0;
    bool driftMode_ = false;
};

}  // namespace zv::game

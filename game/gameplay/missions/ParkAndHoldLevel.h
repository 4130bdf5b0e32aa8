#pragma once
// A career level whose goal is a parking bay: hold the car in the bay for five seconds (the rules
// of ParkingHold: any collider entering starts the hold over, any collider leaving cancels it),
// and the countdown stops, the screen cuts to black and a cut-scene shows the parked car on the
// bay's own rig and camera with the player's keys off; then the gameplay camera and HUD come back
// behind black and the level is completed when the overlay lifts. The bay pays nothing itself:
// the level's completion pays.
//
// Timeline from the full indicator (game time): 0 black, countdown stopped; 0.3 s cut-scene with
// the car stopped at playerParkPos (InitAnimation); 0.3 s + cutsceneSeconds black, camera and HUD
// back, keys on (EndAnimation); 1 s later black off and the level completed (LevelDone). A level
// lost before the hold filled holds nothing; one lost meanwhile is not completed.
#include "game/gameplay/parking/ParkingHold.h"

namespace zv::game {

class Timer;

class ParkAndHoldLevel : public ParkingHold {
public:
    static constexpr float kFadeSeconds = 1.0f;

    // ---- designer-set (Parking and blackout in ParkingHold) ----
    /// Root of the gameplay HUD, hidden during the cut-scene.
    Ref<GameObject> gameplayUI;
    /// The cut-scene rig, with its own camera.
    Ref<GameObject> AnimationObject;
    /// Where the car stands, neatly parked, during and after the cut-scene.
    Ref<GameObject> playerParkPos;
    /// The gameplay camera, hidden during the cut-scene.
    Ref<GameObject> MainCamera;
    /// The level's countdown, stopped when the hold succeeds; may be empty (an untimed level).
    Ref<Timer> timer;
    /// Seconds of game time the cut-scene plays.
    float cutsceneSeconds = 5.0f;

    // Steps scheduled by name, in this order.
    void InitAnimation();
    void EndAnimation();
    void LevelDone();

protected:
    void holdSucceeded() override;
};

}  // namespace zv::game
